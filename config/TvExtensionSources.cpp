/*
 * Builds the audio extension list from one clExtensionList: first the extensions of the codec
 * install list file, then each decoder plug-in's decodes items. The list's Items are the result.
 */
#include "TvExtensionSources.h"

#include "TvDecoderFolder.h"
#include "TvExtensionList.h"
#include "TvSmallTextFile.h"

namespace tv {
namespace {

void AddSmartInstallList(const std::wstring& programFolder, clExtensionList& list) {
  for (const std::wstring& extension : SmartInstallExtensions(ReadSmartInstallText(programFolder))) list.Add(extension);
}

void AddDecoderExtensions(const std::wstring& programFolder, clExtensionList& list) {
  ForEachDecoder(programFolder, [&list](const std::wstring&, clTvDecoder& decoder) {
    for (const TvSettingTexts& item : DecodesItems(decoder)) list.AddDecodesItem(item.text);
  });
}

}  // namespace

std::wstring ReadSmartInstallText(const std::wstring& programFolder) {
  // The file name is appended directly, so programFolder must already end in a backslash.
  return ReadSmallAnsiFile(programFolder + kSmartInstallFileName, kMaxSmartInstallBytes);
}

std::vector<std::wstring> GatherAudioExtensions(const std::wstring& programFolder) {
  clExtensionList list;
  AddSmartInstallList(programFolder, list);
  AddDecoderExtensions(programFolder, list);
  return list.Items();
}

}  // namespace tv
