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

std::vector<std::wstring> LibrariesIn(const std::wstring& programFolder, const wchar_t* folder, bool sorted) {
  std::vector<std::wstring> paths;
  clFolderEnum entries(programFolder + folder + L"\\", L"*.dll", true);
  while (entries.Next()) paths.push_back(entries.FullPath());
  if (sorted) std::stable_sort(paths.begin(), paths.end(), LessNoCase);
  return paths;
}

// The options a plug-in answers through `get(option, entry)`, up to the
// first answer that lacks one of its three texts.
template <typename Get>
std::vector<CodecOption> OptionsOf(Get get) {
  return CollectCodecOptions([&get](int option, int entry, std::wstring& text, std::wstring& text2, std::wstring& text3) {
    const TvSettingTexts item = get(option, entry);
    if (!item.hasText || !item.hasText2 || !item.hasText3) return false;
    text = item.text, text2 = item.text2, text3 = item.text3;
    return true;
  });
}

RegLocation PlaceOf(const CodecOptionPlace& place) { return Settings(place.subKey); }

}  // namespace

void GatherCodecAnswers(const std::wstring& programFolder, std::vector<EncoderAnswer>& encoders,
                        std::vector<DecoderAnswer>& decoders) {
  TvMessageHandles handles = {};
  for (const std::wstring& path : LibrariesIn(programFolder, TV_ENCODER_FOLDER, false)) {
    clTvEncoder encoder;  // unloads the plug-in when it goes
    if (!encoder.Load(path.c_str()) || !encoder.Create(&handles)) continue;
    encoders.push_back({path, encoder.GetExtension().text, ReadVersionText(programFolder, CodecVersionFile(path, true))});
  }
  ForEachDecoder(programFolder, [&programFolder, &decoders](const std::wstring& path, clTvDecoder& decoder) {
    DecoderAnswer answer{path, decoder.GetDecoderDescription().text,
                         ReadVersionText(programFolder, CodecVersionFile(path, false)), {}};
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
  clCodecOptionRows rows([](const std::wstring& link) {
    const CodecOptionPlace place = CodecOptionPlaceOf(link);
    return uint32_t(RegReadDword(PlaceOf(place), place.valueName));
  });
  // Each decoder is loaded once; its tagging options all come before any
  // decoder's own options.
  struct DecoderOptions {
    std::wstring description;
    std::vector<CodecOption> tagging;
    std::vector<CodecOption> options;
  };
  std::vector<DecoderOptions> asked;
  TvMessageHandles handles = {};
  for (const std::wstring& path : LibrariesIn(programFolder, TV_DECODER_FOLDER, true)) {
    clTvDecoder decoder;
    if (!decoder.Load(path.c_str()) || !decoder.Create(&handles)) continue;
    DecoderOptions answer;
    answer.tagging = OptionsOf([&decoder](int option, int entry) { return decoder.GetOption(L"ID Tag Options", option, entry); });
    answer.options = OptionsOf([&decoder](int option, int entry) { return decoder.GetOption(L"Options", option, entry); });
    if (answer.tagging.empty() && answer.options.empty()) continue;
    answer.description = decoder.GetDecoderDescription().text;
    asked.push_back(std::move(answer));
  }
  for (const DecoderOptions& answer : asked)
    if (!answer.tagging.empty()) rows.AddIdTagOptions(answer.description, answer.tagging);
  for (const DecoderOptions& answer : asked)
    if (!answer.options.empty()) rows.AddDecoderOptions(answer.description, answer.options);
  for (const std::wstring& path : LibrariesIn(programFolder, TV_ENCODER_FOLDER, true)) {
    clTvEncoder encoder;
    if (!encoder.Load(path.c_str()) || !encoder.Create(&handles)) continue;
    rows.AddEncoderOptions(CodecStem(path),
                           OptionsOf([&encoder](int option, int entry) { return encoder.GetOption(option, entry); }));
  }
  return rows.Rows();
}

void SaveCodecOptionRows(const std::vector<CodecOptionRow>& rows) {
  for (const CodecOptionRow& row : rows) {
    if (row.kind != CodecOptionRowKind::DropList || row.link.empty()) continue;
    const CodecOptionPlace place = CodecOptionPlaceOf(row.link);
    RegWriteDword(PlaceOf(place), place.valueName, row.selected);
  }
}

}  // namespace tv
