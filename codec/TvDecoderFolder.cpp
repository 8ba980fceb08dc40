/*
 * Walks the decoder plug-ins of a program folder and reads each one's list of decoded items.
 * ForEachDecoder loads every DLL in the decoder folder, makes an instance with empty message
 * handles and passes it to a visitor. DecodesItems asks a decoder's list by index until an item
 * lacks a text.
 */
#include "TvDecoderFolder.h"

#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvTrace.h"

namespace tv {

std::vector<TvSettingTexts> DecodesItems(clTvDecoder& decoder) {
  std::vector<TvSettingTexts> items;
  for (int index = 0; index < kMaxDecodesItems; ++index) {
    TvSettingTexts item = decoder.GetDecodes(index);
    // Both texts must be present; the plug-in's result code is not consulted here.
    if (!item.hasText || !item.hasText2) break;
    items.push_back(std::move(item));
  }
  return items;
}

void ForEachDecoder(const std::wstring& programFolder,
                    const std::function<void(const std::wstring& path, clTvDecoder& decoder)>& visit) {
  TvMessageHandles handles = {};
  clFolderEnum entries(programFolder + TV_DECODER_FOLDER L"\\", L"*.dll", true);
  while (entries.Next()) {
    clTvDecoder decoder;  // releases the instance and the library when it goes
    if (!decoder.Load(entries.FullPath().c_str()) || !decoder.Create(&handles)) continue;
    visit(entries.FullPath(), decoder);
  }
}

}  // namespace tv
