/*
 * Start-up rules of the batch window with no system calls: parsing the command line into a folder
 * and its tree steps, and bounding the stored placement and divider numbers.
 */
#include "TvBatchStart.h"

namespace tv {

std::wstring BatchStartFolder(const std::wstring& commandText) {
  size_t start = std::wstring::npos;
  if (!commandText.empty() && commandText[0] == L'"') {
    const size_t closing = commandText.find(L'"', 1);
    // For "C:\Tv\batch.exe" D:\Music the folder starts after the closing quote, which gives
    // "D:\Music".
    start = closing == std::wstring::npos ? std::wstring::npos : closing + 1;
  } else {
    const size_t space = commandText.find(L' ');
    start = space == std::wstring::npos ? std::wstring::npos : space + 1;
  }
  // An unclosed quote, or a program name with nothing after it, gives no folder.
  if (start == std::wstring::npos || start >= commandText.size()) return std::wstring();
  const size_t first = commandText.find_first_not_of(L' ', start);
  if (first == std::wstring::npos) return std::wstring();
  const size_t last = commandText.find_last_not_of(L' ');
  // Inner spaces are kept, so an unquoted folder name with spaces comes through whole.
  return commandText.substr(first, last - first + 1);
}

std::vector<std::wstring> StartFolderSteps(const std::wstring& folder) {
  std::vector<std::wstring> steps;
  std::wstring path;
  size_t begin = 0;
  while (begin < folder.size()) {
    size_t end = folder.find(L'\\', begin);
    if (end == std::wstring::npos) end = folder.size();
    // Empty pieces add no step: "C:\Music\" and "C:\\Music" both give "C:\" then "C:\Music\".
    if (end > begin) {
      path += folder.substr(begin, end - begin) + L"\\";
      steps.push_back(path);
    }
    begin = end + 1;
  }
  return steps;
}

bool UseStoredPlacement(const StoredPlacement& stored, int desktopWidth, int desktopHeight) {
  // The comparisons are unsigned, and a window at exactly 0,0 is rejected too. Only the top-left
  // corner is tested, so the window may still reach beyond the desktop.
  return stored.x > 0 && stored.y > 0 && stored.x < uint32_t(desktopWidth) && stored.y < uint32_t(desktopHeight) &&
         stored.w > 50 && stored.h > 50;
}

int EffectiveDivider(uint32_t stored, int desktopWidth) {
  if (stored == 0) return desktopWidth / 3;
  // Clamped to 100 through 100000: 40 gives 100, 250 stays 250 and 200000 gives 100000.
  return stored < 100 ? 100 : int(stored > 100000 ? 100000 : stored);
}

}  // namespace tv
