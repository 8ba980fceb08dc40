#include "TvDecoderElements.h"

#include <windows.h>

#include "TvExplorerRows.h"
#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvTrace.h"
#include "clTvDecoder.h"

namespace tv {

DecoderElements GatherDecoderElements(const std::wstring& programFolder, bool withDefaults) {
  DecoderElements elements;
  TvMessageHandles handles = {};
  clFolderEnum entries(programFolder + TV_DECODER_FOLDER L"\\", L"*.dll", true);
  while (entries.Next()) {
    clTvDecoder decoder;  // the instance and the library go before the next file
    if (!decoder.Load(entries.FullPath().c_str()) || !decoder.Create(&handles)) continue;
    if (withDefaults) elements.defaults.push_back(SplitElementNames(decoder.GetPropertyElements(true).text));
    elements.properties.push_back(SplitElementNames(decoder.GetPropertyElements(false).text));
  }
  return elements;
}

bool RunningOnWindows64() {
  if (sizeof(void*) == 8) return true;
  BOOL wow64 = FALSE;
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace tv
