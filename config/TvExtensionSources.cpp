#include "TvExtensionSources.h"

#include "TvExtensionList.h"
#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvSmallTextFile.h"
#include "TvTrace.h"
#include "clTvDecoder.h"

namespace tv {
namespace {

void AddSmartInstallList(const std::wstring& programFolder, clExtensionList& list) {
  for (const std::wstring& extension : SmartInstallExtensions(ReadSmartInstallText(programFolder))) list.Add(extension);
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

std::wstring ReadSmartInstallText(const std::wstring& programFolder) {
  return ReadSmallAnsiFile(programFolder + kSmartInstallFileName, kMaxSmartInstallBytes);
}

std::vector<std::wstring> GatherAudioExtensions(const std::wstring& programFolder) {
  clExtensionList list;
  AddSmartInstallList(programFolder, list);
  AddDecoderExtensions(programFolder, list);
  return list.Items();
}

}  // namespace tv
