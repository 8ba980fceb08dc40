/*
 * Collects each decoder plug-in's property element names through ForEachDecoder, and tells whether
 * the system is 64-bit Windows.
 */
#include "TvDecoderElements.h"

#include <windows.h>

#include "TvDecoderFolder.h"
#include "TvExplorerRows.h"

namespace tv {

DecoderElements GatherDecoderElements(const std::wstring& programFolder, bool withDefaults) {
  DecoderElements elements;
  ForEachDecoder(programFolder, [&elements, withDefaults](const std::wstring&, clTvDecoder& decoder) {
    // Defaults are pushed before properties for the same decoder, so when both are gathered the
    // two lists keep matching indices.
    if (withDefaults) elements.defaults.push_back(SplitElementNames(decoder.GetPropertyElements(true).text));
    elements.properties.push_back(SplitElementNames(decoder.GetPropertyElements(false).text));
  });
  return elements;
}

bool RunningOnWindows64() {
  if (sizeof(void*) == 8) return true;
  BOOL wow64 = FALSE;
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  // IsWow64Process is looked up at run time; where kernel32 lacks it, the result is false.
  auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  // Only a 32-bit process gets here, so a successful call that sets wow64 means 64-bit Windows.
  return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace tv
