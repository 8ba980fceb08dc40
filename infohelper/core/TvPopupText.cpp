/*
 * Builds the pop-up text from facts and settings without platform calls. ComposePopupText appends,
 * in a fixed order, the file lines, the size lines, the audio property lines, the decoder's
 * property elements and the ID tags, each only where the allowed and exclude lists let it through,
 * with blank lines between the groups. The body is then cut back to a line end at
 * kMaxPopupBodyChars and closed by the product line. The helpers shorten long values in the middle
 * and order the tag names.
 */
#include "TvPopupText.h"

#include <algorithm>

#include "TvPath.h"
#include "TvString.h"

namespace tv {

namespace {

// Shown first, in this order, by TagNameOrder, and the only tag names kept under
// EXCLUDE_TAGS_NONSTANDARD.
const wchar_t* const kStandardTags[] = {L"Artist", L"Title", L"Album", L"Track", L"Year", L"Genre", L"Comment"};

// ReplayGain tags and the names the pop-up shows them under.
const wchar_t* const kReplayGainNames[][2] = {{L"replaygain_track_gain", L"Track Gain"},
                                              {L"replaygain_track_peak", L"Track Peak"},
                                              {L"replaygain_album_gain", L"Album Gain"},
                                              {L"replaygain_album_peak", L"Album Peak"}};

// A tag's value keeps at least this many characters per line when its name
// leaves no room within the maximum line length.
constexpr int kMinTagValueChars = 10;

bool Contains(const std::vector<std::wstring>& list, const std::wstring& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool ContainsNoCase(const std::vector<std::wstring>& list, const std::wstring& item) {
  for (const std::wstring& entry : list)
    if (EqualsNoCase(entry, item)) return true;
  return false;
}

bool IsStandardTag(const std::wstring& name) {
  for (const wchar_t* standard : kStandardTags)
    if (EqualsNoCase(name, standard)) return true;
  return false;
}

// The items of `list` that begin with `prefix` (case-sensitive), without it.
std::vector<std::wstring> ItemsAfterPrefix(const std::vector<std::wstring>& list, const std::wstring& prefix) {
  std::vector<std::wstring> names;
  for (const std::wstring& item : list)
    if (item.compare(0, prefix.size(), prefix) == 0) names.push_back(item.substr(prefix.size()));
  return names;
}

std::wstring FileNameWithoutExtension(const std::wstring& path) {
  std::wstring name = PathFileName(path);
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// Standard names first, then every other name not beginning "_", sorted
// ignoring case, each name once.
std::vector<std::wstring> TagNameOrder(const std::vector<clTagElement>& tags) {
  std::vector<std::wstring> order(std::begin(kStandardTags), std::end(kStandardTags));
  std::vector<std::wstring> others;
  for (const clTagElement& tag : tags) {
    // Names beginning with "_" are never listed, so such tags are never shown.
    if (!tag.name.empty() && tag.name[0] == L'_') continue;
    // A name already present in any case is skipped, so a tag "ARTIST" keeps the standard "Artist"
    // place.
    if (ContainsNoCase(order, tag.name) || ContainsNoCase(others, tag.name)) continue;
    others.push_back(tag.name);
  }
  // Compares ASCII-lowercased copies, so "beta" sorts after "Alpha".
  std::stable_sort(others.begin(), others.end(), [](const std::wstring& a, const std::wstring& b) {
    return AsciiLower(a) < AsciiLower(b);
  });
  order.insert(order.end(), others.begin(), others.end());
  return order;
}

// Returns the first tag whose name matches ignoring case; later tags of the same name are never
// shown, since each name appears once in the order.
const clTagElement* FindTag(const std::vector<clTagElement>& tags, const std::wstring& name) {
  for (const clTagElement& tag : tags)
    if (EqualsNoCase(tag.name, name)) return &tag;
  return nullptr;
}

// Appends the label and the value; a tag with binary data shows only its byte count. Each
// \r-separated line of the value becomes its own line, the later ones under the blank continuation
// label, each shortened to lineMax.
void AppendTagLines(std::wstring& text, const clTagElement& tag, int maxLength, clPopupLabeler& labeler) {
  text += labeler.PopupLabel(tag.name);
  if (!tag.data.empty()) {
    text += L"[binary data: " + IntToText(int32_t(std::min<size_t>(tag.data.size(), INT32_MAX))) + L" bytes]\r";
    return;
  }
  std::wstring value = tag.value;
  if (EqualsNoCase(tag.name, L"rating")) value = RatingPopupText(value);
  // Room on a line after the name and one character, but at least kMinTagValueChars: maxLength 60
  // and name "Comment" give 60 - 7 - 1 = 52. The name length is capped so the int cast stays in
  // range.
  int lineMax = std::max(maxLength - int(std::min<size_t>(tag.name.size(), 100000)) - 1, kMinTagValueChars);
  size_t start = 0;
  bool first = true;
  for (;;) {
    size_t cr = value.find(L'\r', start);
    std::wstring line = value.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    if (!first) text += labeler.PopupLabel(L" ");
    text += ShortenMiddle(line, lineMax, L"...") + L"\r";
    first = false;
    if (cr == std::wstring::npos) break;
    start = cr + 1;
    while (start < value.size() && value[start] == L'\n') ++start;
    if (start >= value.size()) break;  // a value ending in a line end has no further line
    // Stops adding lines once the text passes the body limit; the caller cuts the rest at a line
    // end.
    if (text.size() > kMaxPopupBodyChars) break;
  }
}

}  // namespace

// A stored 20 gives the default, 200 stays 200, and anything above 100000 becomes 100000.
int EffectivePopupMaxLength(uint32_t stored) { return stored < 30 ? int(setting::PopupMaxLen.dwordWhenMissing) : int(std::min<uint32_t>(stored, 100000)); }

std::vector<std::wstring> SplitPopupList(const std::wstring& text) {
  std::vector<std::wstring> items;
  size_t start = 0;
  // An empty piece ends the list: "A\r\rB" gives only {"A"}, while "[Empty]" stands for an empty
  // item.
  while (start < text.size()) {
    size_t cr = text.find(L'\r', start);
    std::wstring piece = text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    if (piece.empty()) break;
    items.push_back(piece == L"[Empty]" ? std::wstring() : piece);
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  return items;
}

PopupSettings MakePopupSettings(uint32_t maxLen, const std::wstring& allowed, const std::wstring& exclude) {
  PopupSettings settings;
  settings.maxLength = EffectivePopupMaxLength(maxLen);
  // An empty stored allowed text means the default list; an empty exclude text gives an empty
  // list.
  settings.allowed = SplitPopupList(allowed.empty() ? std::wstring(kDefaultPopupAllowed) : allowed);
  settings.exclude = SplitPopupList(exclude);
  return settings;
}

// Example: "abcdefghij" with maximum 6 and "..." gives h = 3 and tail = 4, so "ab" + "..." +
// "ghij" = "ab...ghij".
std::wstring ShortenMiddle(const std::wstring& text, int maximum, const std::wstring& ellipsis) {
  if (maximum >= 0 && text.size() <= size_t(maximum)) return text;
  if (maximum < 1) return ellipsis;
  // h is at least 1 so that h - 1 cannot wrap below zero for a maximum of 1.
  size_t h = std::max(size_t(maximum) / 2, size_t(1));
  size_t tail = size_t(maximum) - h + 1;
  return text.substr(0, h - 1) + ellipsis + text.substr(text.size() - tail);
}

std::wstring UnregisteredTypeText(const std::wstring& extension) {
  // An empty extension or a lone dot has no name to add.
  if (extension.size() <= 1) return L"File";
  return AsciiLower(extension.substr(1)) + L" File";
}

std::wstring ComposePopupText(const PopupFacts& facts, const PopupSettings& settings, const UnitSettings& units,
                              const RegionalSettings& regional, clPopupLabeler& labeler) {
  const std::vector<std::wstring>& allowed = settings.allowed;
  const std::vector<std::wstring>& exclude = settings.exclude;
  const int L = settings.maxLength;
  std::wstring text;

  if (Contains(allowed, L"File"))
    text += labeler.PopupLabel(L"File") + ShortenMiddle(FileNameWithoutExtension(facts.path), L - 5, L"...") + L"\r";
  if (Contains(allowed, L"Location"))
    text += labeler.PopupLabel(L"Location") + ShortenMiddle(PathFolder(facts.path), L - 9, L"\\...\\") + L"\r";
  if (Contains(allowed, L"Type"))
    text += labeler.PopupLabel(L"Type") + facts.typeText + L"    [" + PathExtension(facts.path) + L"]\r";

  if (facts.opened) {
    // Worked out once from the byte rate, length and file size, for both the Size and the Original
    // Size lines.
    int64_t original = OriginalSize(facts.averageBytesPerSecond, facts.lengthMs, facts.fileSize);
    if (Contains(allowed, L"Size")) {
      text += labeler.PopupLabel(L"Size") + FileSizeText(facts.fileSize, UnitPlace::Popup, units, regional);
      // The percentage and ratio are added only when both sizes are non-zero.
      if (original != 0 && facts.fileSize != 0)
        text += L"  (" + PercentOfOriginalText(facts.fileSize, original) + L"% of original, " +
                CompressionRatioText(original, facts.fileSize, regional) + L" to 1 compression)";
      text += L"\r";
    }
    if (Contains(allowed, L"Original Size"))
      text += labeler.PopupLabel(L"Original Size") + FileSizeText(original, UnitPlace::Popup, units, regional) + L"\r";
    // One blank line after the file and size lines, only when any were written.
    if (!text.empty()) text += L"\r";

    if (Contains(allowed, L"Length"))
      text += labeler.PopupLabel(L"Length") + LengthText(facts.lengthMs, UnitPlace::Popup, units, regional) + L"\r";
    if (Contains(allowed, L"Channels"))
      text += labeler.PopupLabel(L"Channels") + ChannelsText(facts.channels, units) + L"\r";
    if (Contains(allowed, L"Sample Rate"))  // the unit text carries the line end
      text += labeler.PopupLabel(L"Sample Rate") + SampleRateText(facts.sampleRate, UnitPlace::Popup, units, regional);
    if (Contains(allowed, L"Sample Size"))
      text += labeler.PopupLabel(L"Sample Size") +
              SampleSizeText(facts.bitsPerSample, facts.floatingPoint, UnitPlace::Popup) + L"\r";
    if (Contains(allowed, L"Bit Rate"))
      text += labeler.PopupLabel(L"Bit Rate") +
              BitRateText(facts.bitRate, facts.channels, facts.sampleRate, units, regional) + L"\r";

    // Decoder elements, in the decoder's order.
    const bool excludeSpecific = Contains(exclude, L"EXCLUDE_ALL_SPECIFIC");
    const bool includeExtended = Contains(allowed, L"INCLUDE_ALL_EXTEND");
    bool anyElement = false;
    for (const clTagElement& element : facts.properties) {
      const bool isDefault = Contains(facts.defaultElements, element.name);
      // Rule order: an element in the allowed list shows; otherwise EXCLUDE_ALL_SPECIFIC or naming
      // it in the exclude list hides it; otherwise it shows when the decoder lists it as a
      // default. INCLUDE_ALL_EXTEND then shows every non-default element, and a name beginning "_"
      // is always hidden.
      bool shown;
      if (Contains(allowed, element.name))
        shown = true;
      else if (excludeSpecific || Contains(exclude, element.name))
        shown = false;
      else
        shown = isDefault;
      if (includeExtended && !isDefault) shown = true;
      if (!element.name.empty() && element.name[0] == L'_') shown = false;
      if (!shown) continue;
      // One blank line before the first shown element, none when no element shows.
      if (!anyElement) text += L"\r";
      anyElement = true;
      text += labeler.PopupLabel(element.name) + element.value + L"\r";
    }

    if (!Contains(exclude, L"EXCLUDE_ALL_TAGS")) {
      // "_IDTAG_EX_Name" in the exclude list hides the tag Name; "_IDTAG_INC_Name" in the allowed
      // list shows it even when also hidden or under EXCLUDE_TAGS_NONSTANDARD.
      const std::vector<std::wstring> hidden = ItemsAfterPrefix(exclude, L"_IDTAG_EX_");
      const std::vector<std::wstring> included = ItemsAfterPrefix(allowed, L"_IDTAG_INC_");
      const bool standardOnly = Contains(exclude, L"EXCLUDE_TAGS_NONSTANDARD");

      std::vector<clTagElement> tags = facts.tags;
      // Renames, on a copy, the first tag matching each ReplayGain name, before the order is
      // built, so "replaygain_track_gain" is sorted and filtered as "Track Gain".
      for (const auto& names : kReplayGainNames) {
        for (clTagElement& tag : tags) {
          if (EqualsNoCase(tag.name, names[0])) {
            tag.name = names[1];
            break;
          }
        }
      }

      bool anyTag = false;
      for (const std::wstring& name : TagNameOrder(tags)) {
        // A standard name the file lacks finds no tag and is skipped.
        const clTagElement* tag = FindTag(tags, name);
        if (!tag) continue;
        bool shown = ContainsNoCase(included, name) ||
                     (!ContainsNoCase(hidden, name) && (!standardOnly || IsStandardTag(name)));
        if (!shown) continue;
        if (!anyTag) text += L"\r";
        anyTag = true;
        AppendTagLines(text, *tag, L, labeler);
        if (text.size() > kMaxPopupBodyChars) break;
      }
    }
  }

  // Cuts after the last \r at or before kMaxPopupBodyChars, so no line is left half; with no \r
  // there, the whole body is dropped.
  if (text.size() > kMaxPopupBodyChars) {
    size_t cut = text.rfind(L'\r', kMaxPopupBodyChars);
    text.resize(cut == std::wstring::npos ? 0 : cut + 1);
  }
  // Appended after the cut, so the product line is never shortened.
  if (!Contains(exclude, L"EXCLUDE_Tv")) text += L"______________________\r          Tonvera";
  return text;
}

}  // namespace tv
