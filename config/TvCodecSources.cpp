/*
 * Reads codec information from the plug-in libraries in the program folder's encoder and decoder
 * subfolders. GatherCodecAnswers loads each library to collect its path, extension or decoded
 * types, and version for the Codecs tab. CodecOptionRowsOf loads each library again to collect
 * option texts for the options dialog, reading each option's current registry value through the
 * link callback. SaveCodecOptionRows writes the chosen entry index of each linked drop list back
 * to the registry.
 */
#include "TvCodecSources.h"

#include <algorithm>
#include <cstdint>

#include "TvDecoderFolder.h"
#include "TvExtensionList.h"
#include "TvExtensionSources.h"
#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvRegistry.h"
#include "TvTrace.h"
#include "TvUpdateCheck.h"
#include "clTvDecoder.h"
#include "clTvEncoder.h"

namespace tv {
namespace {

// Lists the DLLs in the named subfolder. With sorted set, a stable case-insensitive sort orders
// them; names equal except for case keep their listing order.
std::vector<std::wstring> LibrariesIn(const std::wstring& programFolder, const wchar_t* folder, bool sorted) {
  std::vector<std::wstring> paths;
  clFolderEnum entries(programFolder + folder + L"\\", L"*.dll", true);
  while (entries.Next()) paths.push_back(entries.FullPath());
  if (sorted) std::stable_sort(paths.begin(), paths.end(), LessNoCase);
  return paths;
}

// An option item counts only if all three texts are present.
bool Complete(const TvSettingTexts& item) { return item.hasText && item.hasText2 && item.hasText3; }

RegLocation PlaceOf(const CodecOptionPlace& place) { return Settings(place.subKey); }

}  // namespace

void GatherCodecAnswers(const std::wstring& programFolder, std::vector<EncoderAnswer>& encoders,
                        std::vector<DecoderAnswer>& decoders) {
  // One zeroed handle set is shared by every plug-in created here.
  TvMessageHandles handles = {};
  // Encoders are taken in enumeration order, unsorted, unlike the options pass.
  for (const std::wstring& path : LibrariesIn(programFolder, TV_ENCODER_FOLDER, false)) {
    clTvEncoder encoder;  // unloads the plug-in when it goes
    // A library that fails to load or create is skipped without a row.
    if (!encoder.Load(path.c_str()) || !encoder.Create(&handles)) continue;
    encoders.push_back({path, encoder.GetExtension().text, ReadVersionText(programFolder, CodecVersionFile(path, true))});
  }
  ForEachDecoder(programFolder, [&programFolder, &decoders](const std::wstring& path, clTvDecoder& decoder) {
    DecoderAnswer answer{path, decoder.GetDecoderDescription().text,
                         ReadVersionText(programFolder, CodecVersionFile(path, false)), {}};
    // Each decoded-type item contributes its first text only.
    for (const TvSettingTexts& item : DecodesItems(decoder)) answer.decodes.push_back(item.text);
    decoders.push_back(std::move(answer));
  });
}

std::vector<CodecRow> CodecTabRows(const std::wstring& programFolder) {
  std::vector<EncoderAnswer> encoders;
  std::vector<DecoderAnswer> decoders;
  GatherCodecAnswers(programFolder, encoders, decoders);
  return BuildCodecRows(std::move(encoders), std::move(decoders), SmartInstallGroups(ReadSmartInstallText(programFolder)));
}

std::vector<CodecOptionRow> CodecOptionRowsOf(const std::wstring& programFolder) {
  // The callback turns a link into a registry place and reads its DWORD as the option's current
  // index.
  clCodecOptionRows rows([](const std::wstring& link) {
    const CodecOptionPlace place = CodecOptionPlaceOf(link);
    return uint32_t(RegReadDword(PlaceOf(place), place.valueName));
  });
  TvMessageHandles handles = {};
  const std::vector<std::wstring> decoders = LibrariesIn(programFolder, TV_DECODER_FOLDER, true);
  // There are two full passes: the ID tag options of every decoder come first, then the general
  // options of every decoder, so each decoder is loaded twice.
  for (const wchar_t* key : {L"ID Tag Options", L"Options"}) {
    // The pass is told apart by the key's first letter, 'I'.
    const bool tagging = key[0] == L'I';
    for (const std::wstring& path : decoders) {
      clTvDecoder decoder;
      if (!decoder.Load(path.c_str()) || !decoder.Create(&handles)) continue;
      const std::vector<CodecOption> options =
          CollectCodecOptions([&decoder, key](int option, int entry, std::wstring& text, std::wstring& text2,
                                              std::wstring& text3) {
            const TvSettingTexts item = decoder.GetOption(key, option, entry);
            // An incomplete item returns false to the collector.
            if (!Complete(item)) return false;
            text = item.text, text2 = item.text2, text3 = item.text3;
            return true;
          });
      // A decoder with no options adds no rows; encoders are added even when their list is empty.
      if (options.empty()) continue;
      const std::wstring description = decoder.GetDecoderDescription().text;
      if (tagging) rows.AddIdTagOptions(description, options);
      else rows.AddDecoderOptions(description, options);
    }
  }
  for (const std::wstring& path : LibrariesIn(programFolder, TV_ENCODER_FOLDER, true)) {
    clTvEncoder encoder;
    if (!encoder.Load(path.c_str()) || !encoder.Create(&handles)) continue;
    const std::vector<CodecOption> options = CollectCodecOptions(
        [&encoder](int option, int entry, std::wstring& text, std::wstring& text2, std::wstring& text3) {
          const TvSettingTexts item = encoder.GetOption(option, entry);
          if (!Complete(item)) return false;
          text = item.text, text2 = item.text2, text3 = item.text3;
          return true;
        });
    // Encoder options are grouped under CodecStem of the library path.
    rows.AddEncoderOptions(CodecStem(path), options);
  }
  return rows.Rows();
}

void SaveCodecOptionRows(const std::vector<CodecOptionRow>& rows) {
  for (const CodecOptionRow& row : rows) {
    // Only drop lists with a link are written; the selected index is stored as a DWORD.
    if (row.kind != CodecOptionRowKind::DropList || row.link.empty()) continue;
    const CodecOptionPlace place = CodecOptionPlaceOf(row.link);
    RegWriteDword(PlaceOf(place), place.valueName, row.selected);
  }
}

}  // namespace tv
