/*
 * Collects what a codec plug-in describes about its options through a query callback, and turns
 * decoder and encoder options into the codec options dialog's rows. clCodecOptionRows starts with
 * a title row and remembers the last section added. A category heading is added whenever the
 * section changes, so calls grouped by section give each heading once.
 */
#include "TvCodecOptions.h"

namespace tv {
namespace {

CodecOptionRow Row(CodecOptionRowKind kind, const std::wstring& name = L"") {
  CodecOptionRow row;
  row.kind = kind;
  row.name = name;
  return row;
}

}  // namespace

std::vector<CodecOption> CollectCodecOptions(const CodecOptionQuery& query) {
  std::vector<CodecOption> options;
  // Every option number from 0 to 999 is asked, so gaps in the numbering are passed over. Within
  // an option the first unanswered entry ends it: answers for entries 0 and 1 only give two
  // entries, with label and link taken from entry 0.
  for (int option = 0; option <= kMaxCodecOptionNumber; ++option) {
    CodecOption found;
    for (int entry = 0; entry <= kMaxCodecOptionNumber; ++entry) {
      std::wstring text, text2, text3;
      if (!query(option, entry, text, text2, text3)) break;
      if (entry == 0) {
        found.label = text;
        found.link = text2;
      }
      found.entries.push_back(text3);
    }
    // An option whose entry 0 got no answer has no entries and is left out.
    if (!found.entries.empty()) options.push_back(std::move(found));
  }
  return options;
}

std::wstring IdTaggingHeading(const std::wstring& description) {
  // "X Decoder Y" gives "X ID Tagging"; a description without " Decoder" keeps its whole text
  // before the suffix.
  const size_t cut = description.find(L" Decoder");
  return (cut == std::wstring::npos ? description : description.substr(0, cut)) + L" ID Tagging";
}

CodecOptionPlace CodecOptionPlaceOf(const std::wstring& link) {
  const size_t slash = link.find_last_of(L'\\');
  // A link without a backslash is stored in the settings root itself: "Mode" gives subkey "" and
  // value "Mode", while "A\B\Mode" gives "A\B" and "Mode".
  if (slash == std::wstring::npos) return {L"", link};
  return {link.substr(0, slash), link.substr(slash + 1)};
}

clCodecOptionRows::clCodecOptionRows(std::function<uint32_t(const std::wstring& link)> stored)
    : stored_(std::move(stored)) {
  rows_.push_back(Row(CodecOptionRowKind::Title, L"Codec Advanced"));
}

void clCodecOptionRows::AddIdTagOptions(const std::wstring& description, const std::vector<CodecOption>& options) {
  Add(kIdTag, IdTaggingHeading(description), options);
}

void clCodecOptionRows::AddDecoderOptions(const std::wstring& description, const std::vector<CodecOption>& options) {
  Add(kDecoder, description, options);
}

void clCodecOptionRows::AddEncoderOptions(const std::wstring& libraryStem, const std::vector<CodecOption>& options) {
  Add(kEncoder, libraryStem + L" Encoder", options);
}

void clCodecOptionRows::Add(Section section, const std::wstring& subHeading, const std::vector<CodecOption>& options) {
  if (options.empty()) return;
  if (lastCategory_ != section) {
    // An empty separator row goes before each new category except the first one and the ID tagging
    // one.
    if (lastCategory_ != kNone && section != kIdTag) rows_.push_back(Row(CodecOptionRowKind::Empty));
    // The names are indexed by Section, so kNone maps to the unused empty name.
    static const wchar_t* const kNames[] = {L"", L"ID Tagging", L"Decoder Options", L"Encoder Options"};
    rows_.push_back(Row(CodecOptionRowKind::Category, kNames[section]));
    lastCategory_ = section;
  }
  // Every sub-heading, even the first under a category, is preceded by an empty row.
  rows_.push_back(Row(CodecOptionRowKind::Empty));
  rows_.push_back(Row(CodecOptionRowKind::SubHeading, subHeading));
  for (const CodecOption& option : options) {
    CodecOptionRow row = Row(CodecOptionRowKind::DropList, option.label);
    row.link = option.link;
    row.entries = option.entries;
    // Options without a link, or rows built without a reader, start at entry 0.
    const uint32_t index = option.link.empty() || !stored_ ? 0 : stored_(option.link);
    // A stored index past the entries falls back to 0: with three entries, a stored 5 selects
    // entry 0.
    row.selected = index < row.entries.size() ? index : 0;
    rows_.push_back(std::move(row));
  }
}

}  // namespace tv
