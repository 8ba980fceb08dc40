#include "TvAudioTypeSource.h"

#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvTrace.h"
#include "clTvDecoder.h"

namespace tv {
namespace {

constexpr int kMaxDecodesItems = 1000;

}  // namespace

void LoadAudioTypes(const std::wstring& programFolder, clAudioTypes& types) {
  TvMessageHandles handles = {};
  clFolderEnum entries(programFolder + TV_DECODER_FOLDER L"\\", L"*.dll", true);
  while (entries.Next()) {
    clTvDecoder decoder;  // releases the instance and the library when it goes
    if (!decoder.Load(entries.FullPath().c_str()) || !decoder.Create(&handles)) continue;
    for (int index = 0; index < kMaxDecodesItems; ++index) {
      const TvSettingTexts item = decoder.GetDecodes(index);
      if (!item.hasText || !item.hasText2) break;
      types.AddDecodesItem(item.text, item.text2);
    }
  }
}

}  // namespace tv
