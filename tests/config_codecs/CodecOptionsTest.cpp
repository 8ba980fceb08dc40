// The codec options dialog's rows from described options, and where each
// option's index is stored.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TvCodecOptions.h"

namespace {

using tv::CodecOption;
using tv::CodecOptionRowKind;

// A plug-in's options as (option number -> label, link, entries).
struct Described {
  // The link is a settings path of the form "subkey\\value" (see the CodecOptionPlaceOf cases).
  std::wstring label, link;
  std::vector<std::wstring> entries;
};

// Builds a query over a copy of the map, so the callback can outlive a temporary argument; it
// fails for unknown options and for entries past the end, and counts every call through asked.
tv::CodecOptionQuery QueryOf(const std::map<int, Described>& options, int* asked = nullptr) {
  return [options, asked](int option, int entry, std::wstring& text, std::wstring& text2, std::wstring& text3) {
    if (asked) ++*asked;
    const auto found = options.find(option);
    if (found == options.end() || entry >= int(found->second.entries.size())) return false;
    // If a collector took the label from any entry but entry 0, the result would carry the suffix
    // and the label checks would fail.
    text = found->second.label + (entry ? L" (later entry)" : L"");  // only entry 0's label counts
    text2 = found->second.link;
    text3 = found->second.entries[size_t(entry)];
    return true;
  };
}

// Option 0 gives two hits then a miss, option 999 one hit then a miss, and every other number just
// a miss: 1000 misses plus 3 hits means the numbers 0 to 999 are each asked.
TEST(CodecOptionsTest, AsksEveryOptionNumberAndEntriesUntilOneIsMissing) {
  int asked = 0;
  const auto options = tv::CollectCodecOptions(
      QueryOf({{0, {L"Mode", L"Flac\\Mode", {L"Fast", L"Best"}}}, {999, {L"Last", L"Last", {L"only"}}},
               {5, {L"Empty", L"E", {}}}},
              &asked));
  ASSERT_EQ(options.size(), 2u);  // the gap and the option without entries are skipped
  EXPECT_EQ(options[0].label, L"Mode");
  EXPECT_EQ(options[0].link, L"Flac\\Mode");
  EXPECT_EQ(options[0].entries, (std::vector<std::wstring>{L"Fast", L"Best"}));
  EXPECT_EQ(options[1].label, L"Last");
  EXPECT_EQ(asked, 1000 + 2 + 1);  // one miss per option, plus the entries found
}

// Cuts at the first " Decoder" with its leading space and appends " ID Tagging"; a name without
// that space-separated word is kept whole.
TEST(CodecOptionsTest, TaggingHeadingCutsBeforeDecoder) {
  EXPECT_EQ(tv::IdTaggingHeading(L"FLAC Decoder"), L"FLAC ID Tagging");
  EXPECT_EQ(tv::IdTaggingHeading(L"Ogg Vorbis"), L"Ogg Vorbis ID Tagging");
  EXPECT_EQ(tv::IdTaggingHeading(L"X Decoder for Y Decoder"), L"X ID Tagging");
  EXPECT_EQ(tv::IdTaggingHeading(L"XDecoder"), L"XDecoder ID Tagging");
}

// Splits at the last backslash: "A\\B\\C" gives subkey "A\\B" and value "C".
TEST(CodecOptionsTest, LinksNameASubkeyOfTheSettingsRootAndAValue) {
  struct Case {
    const wchar_t* link;
    const wchar_t* subKey;
    const wchar_t* value;
  };
  const Case cases[] = {{L"Flac\\Mode", L"Flac", L"Mode"},
                        {L"A\\B\\C", L"A\\B", L"C"},
                        {L"Plain", L"", L"Plain"}};  // no "\": directly under the root
  for (const Case& c : cases) {
    const tv::CodecOptionPlace place = tv::CodecOptionPlaceOf(c.link);
    EXPECT_EQ(place.subKey, c.subKey) << c.link;
    EXPECT_EQ(place.valueName, c.value) << c.link;
  }
}

// The letter array is indexed by the kind's underlying value, so it depends on the enumerator
// order; only drop lists add link, entry count and selected index.
std::vector<std::wstring> Describe(const std::vector<tv::CodecOptionRow>& rows) {
  std::vector<std::wstring> out;
  for (const auto& row : rows) {
    static const wchar_t* const kKinds[] = {L"T", L"C", L"E", L"S", L"D"};
    std::wstring line = std::wstring(kKinds[int(row.kind)]) + L"|" + row.name;
    if (row.kind == CodecOptionRowKind::DropList)
      line += L"|" + row.link + L"|" + std::to_wstring(row.entries.size()) + L"|" + std::to_wstring(row.selected);
    out.push_back(line);
  }
  return out;
}

// The stored lookup gives 1 for the tag link and 7 for Mode; 1 fits the two entries and is kept,
// while 7 is past them and falls back to 0.
TEST(CodecOptionsTest, SectionsInOrderWithStoredSelections) {
  const std::map<std::wstring, uint32_t> stored = {{L"Flac\\Tag", 1}, {L"Mode", 7}};
  tv::clCodecOptionRows rows([&stored](const std::wstring& link) {
    const auto found = stored.find(link);
    return found == stored.end() ? 0u : found->second;
  });
  const std::vector<CodecOption> tag = {{L"Tags", L"Flac\\Tag", {L"ID3", L"Vorbis"}}};
  const std::vector<CodecOption> mode = {{L"Mode", L"Mode", {L"a", L"b"}}};  // 7 is out of range: first
  rows.AddIdTagOptions(L"FLAC Decoder", tag);
  rows.AddIdTagOptions(L"Silent Decoder", {});  // no options: no sub-heading
  rows.AddDecoderOptions(L"FLAC Decoder", mode);
  rows.AddEncoderOptions(L"Flac", mode);
  // Each category has its own separator row, then per plug-in a sub-heading, its drop lists and a
  // closing separator; the decoder heading is the name as given and the encoder heading adds "
  // Encoder".
  const std::vector<std::wstring> expected = {
      L"T|Codec Advanced", L"C|ID Tagging",      L"E|",          L"S|FLAC ID Tagging", L"D|Tags|Flac\\Tag|2|1",
      L"E|",               L"C|Decoder Options", L"E|",          L"S|FLAC Decoder",    L"D|Mode|Mode|2|0",
      L"E|",               L"C|Encoder Options", L"E|",          L"S|Flac Encoder",    L"D|Mode|Mode|2|0"};
  EXPECT_EQ(Describe(rows.Rows()), expected);
}

// With no lookup every selection is 0; with only encoders added, the encoder category follows the
// title directly, with no empty ID Tagging or Decoder categories before it.
TEST(CodecOptionsTest, EncoderOptionsAloneFollowTheTitleDirectly) {
  tv::clCodecOptionRows rows(nullptr);
  rows.AddEncoderOptions(L"Ogg", {{L"Q", L"Ogg\\Q", {L"1"}}});
  rows.AddEncoderOptions(L"Wave", {{L"B", L"Wave\\B", {L"8", L"16"}}});
  const std::vector<std::wstring> expected = {L"T|Codec Advanced", L"C|Encoder Options", L"E|", L"S|Ogg Encoder",
                                              L"D|Q|Ogg\\Q|1|0", L"E|", L"S|Wave Encoder", L"D|B|Wave\\B|2|0"};
  EXPECT_EQ(Describe(rows.Rows()), expected);
}

}  // namespace
