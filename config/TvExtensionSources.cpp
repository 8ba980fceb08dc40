#include "TvExtensionSources.h"

#include <cstdint>

#include "TvCodePage.h"
#include "TvExtensionList.h"
#include "TvFile.h"
#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvTrace.h"
#include "clTvDecoder.h"

namespace tv {
namespace {

// The codec install list holds a few lines per codec; more than this is not such a file.
constexpr size_t kMaxSmartInstallBytes = 1 << 20;

void AddSmartInstallList(const std::wstring& programFolder, clExtensionList& list) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(programFolder + kSmartInstallFileName, &bytes) || bytes.size() > kMaxSmartInstallBytes) return;
  const std::string text(bytes.begin(), bytes.end());
  // A zero byte ends the text, as it would for a line reader.
  for (const std::wstring& extension : SmartInstallExtensions(AnsiToWide(text.substr(0, text.find('\0')))))
    list.Add(extension);
}

void AddDecoderExtensions(const std::wstring& programFolder, clExtensionList& list) {
  TvMessageHandles handles = {};
  clFolderEnum entries(programFolder + TV_DECODER_FOLDER L"\\", L"*.dll", true);
  while (entries.Next()) {
    clTvDecoder decoder;  // unloads the plug-in when it goes
    if (!decoder.Load(entries.FullPath().c_str()) || !decoder.Create(&handles)) continue;
    for (int index = 0; index < kMaxDecodesItemsPerPlugin; ++index) {
      const TvSettingTexts item = decoder.GetDecodes(index);
      if (!item.hasText || !item.hasText2) break;
      list.AddDecodesItem(item.text);
    }
  }
}

}  // namespace

std::vector<std::wstring> GatherAudioExtensions(const std::wstring& programFolder) {
  clExtensionList list;
  AddSmartInstallList(programFolder, list);
  AddDecoderExtensions(programFolder, list);
  return list.Items();
}

}  // namespace tv
