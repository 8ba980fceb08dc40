/*
 * Fills the audio type list from the "Decodes" items of each decoder that ForEachDecoder visits,
 * in the order it visits them.
 */
#include "TvAudioTypeSource.h"

#include "TvDecoderFolder.h"

namespace tv {

void LoadAudioTypes(const std::wstring& programFolder, clAudioTypes& types) {
  ForEachDecoder(programFolder, [&types](const std::wstring&, clTvDecoder& decoder) {
    // AddDecodesItem drops items whose extension holds ".IGNORE", and it keeps duplicates across
    // decoders.
    for (const TvSettingTexts& item : DecodesItems(decoder)) types.AddDecodesItem(item.text, item.text2);
  });
}

}  // namespace tv
