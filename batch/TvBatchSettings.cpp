/*
 * Moves the batch converter's stored values between the settings catalogue and the objects the
 * window uses. Exclusions travel as the text clAudioTypes builds and parses. The rectangle and the
 * divider are read raw here; the bounds in TvBatchStart are left to the caller.
 */
#include "TvBatchSettings.h"

#include "TvSettings.h"

namespace tv {

void LoadExclusions(clAudioTypes& types) { types.ApplyExclusionText(ReadSettingText(setting::FileSelectorExclusion)); }

void SaveExclusions(const clAudioTypes& types) { WriteSettingText(setting::FileSelectorExclusion, types.ExclusionText()); }

StoredPlacement ReadPlacement() {
  StoredPlacement stored;
  stored.x = ReadSetting(setting::FileSelectorX);
  stored.y = ReadSetting(setting::FileSelectorY);
  stored.w = ReadSetting(setting::FileSelectorW);
  stored.h = ReadSetting(setting::FileSelectorH);
  return stored;
}

uint32_t ReadDivider() { return ReadSetting(setting::FileSelectorDevider); }

void SavePlacement(bool normalWindow, const RECT& screenRect, int divider) {
  // Deleting first means a window closed maximised or minimised leaves no rectangle from an
  // earlier session behind.
  for (const SettingDef* def :
       {&setting::FileSelectorX, &setting::FileSelectorY, &setting::FileSelectorW, &setting::FileSelectorH})
    DeleteSetting(*def);
  if (normalWindow) {
    // Screen coordinates are stored as DWORD, so a negative left or top wraps: -10 becomes
    // 4294967286, which then fails UseStoredPlacement's "x below the desktop width" test.
    WriteSetting(setting::FileSelectorX, DWORD(screenRect.left));
    WriteSetting(setting::FileSelectorY, DWORD(screenRect.top));
    WriteSetting(setting::FileSelectorW, DWORD(screenRect.right - screenRect.left));
    WriteSetting(setting::FileSelectorH, DWORD(screenRect.bottom - screenRect.top));
  }
  WriteSetting(setting::FileSelectorDevider, DWORD(divider));
}

}  // namespace tv
