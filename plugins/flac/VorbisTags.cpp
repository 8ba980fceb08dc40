/*
 * Maps Vorbis comments to tag elements and back, with kFields giving known names in both
 * directions and all name matching done without ASCII case. tagsFromComments joins comments of one
 * element into a CR-separated value, and commentsFromTags splits such values again. The
 * channel-mask helpers read, write and compare the speaker layout comment from a WAVE source,
 * which never becomes a tag element.
 */
#include "VorbisTags.h"

#include "TextCodec.h"

namespace tvf {

using tvw::TagElement;
using tvw::TagList;

namespace {
// Lookups stop at the first match, so an element's first entry in kFields gives the field written
// for it; its later entries (DESCRIPTION, YEAR, PUBLISHER, ...) are only read.
struct Field {
  const char* element;
  const char* field;
};
// First the names written, then further names read as the same element.
const Field kFields[] = {
    {"Title", "TITLE"},          {"Artist", "ARTIST"},         {"Album", "ALBUM"},
    {"Year", "DATE"},            {"Track", "TRACKNUMBER"},     {"Genre", "GENRE"},
    {"Comment", "COMMENT"},      {"Album Artist", "ALBUMARTIST"}, {"Composer", "COMPOSER"},
    {"Conductor", "CONDUCTOR"},  {"Disc", "DISCNUMBER"},       {"Tempo", "BPM"},
    {"Copyright", "COPYRIGHT"},  {"Label", "LABEL"},           {"ISRC", "ISRC"},
    {"Mood", "MOOD"},            {"Lyricist", "LYRICIST"},     {"Lyrics", "LYRICS"},
    {"Encoded By", "ENCODEDBY"}, {"Subtitle", "SUBTITLE"},     {"Grouping", "GROUPING"},
    {"Original Artist", "ORIGINALARTIST"}, {"Remixer", "REMIXER"}, {"Language", "LANGUAGE"},
    {"Initial Key", "KEY"},      {"Media Type", "MEDIA"},      {"Encoder Settings", "ENCODERSETTINGS"},
    {"Comment", "DESCRIPTION"},  {"Album Artist", "ALBUM ARTIST"}, {"Year", "YEAR"},
    {"Label", "ORGANIZATION"},   {"Label", "PUBLISHER"},       {"Tempo", "TEMPO"},
    {"Lyrics", "UNSYNCEDLYRICS"},
};

// Matches only strings of equal length, ignoring ASCII case: "title" matches "TITLE", but "TITLES"
// does not.
bool sameAscii(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

bool isReplayGain(const std::string& field) {
  static const char* const kNames[] = {"REPLAYGAIN_TRACK_GAIN", "REPLAYGAIN_TRACK_PEAK", "REPLAYGAIN_ALBUM_GAIN",
                                       "REPLAYGAIN_ALBUM_PEAK"};
  for (const char* n : kNames)
    if (sameAscii(field, n)) return true;
  return false;
}

std::u16string fromUtf8(const std::string& s) {
  return tvw::fromUtf8(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// A comment value as UTF-8. libFLAC refuses a comment holding U+FFFE or
// U+FFFF (and with it the whole block, so no tag would be written): those
// two are written as U+FFFD, as lone surrogates are.
std::string commentValue(std::u16string value) {
  for (char16_t& c : value)
    if (c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
  return tvw::toUtf8(value);
}
}  // namespace

const char kChannelMaskField[] = "WAVEFORMATEXTENSIBLE_CHANNEL_MASK";

bool isStreamField(const std::string& field) { return sameAscii(field, kChannelMaskField); }

std::uint32_t parseChannelMask(const std::string& value) {
  // Accepts "0x" or "0X" followed by 1 to 8 hex digits, so the mask fits 32 bits; any other
  // character gives 0. For example, "0x3F" gives 63.
  if (value.size() < 3 || value.size() > 10 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return 0;
  std::uint32_t mask = 0;
  for (std::size_t i = 2; i < value.size(); ++i) {
    char c = value[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return 0;
    mask = mask << 4 | std::uint32_t(digit);
  }
  return mask;
}

std::string channelMaskComment(std::uint32_t mask) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Uses four digits when the mask fits 16 bits and eight otherwise: 0x33 becomes "0x0033" and
  // 0x20033 becomes "0x00020033".
  for (int shift = mask > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4) digits += kHex[(mask >> shift) & 15];
  return std::string(kChannelMaskField) + "=0x" + digits;
}

std::uint32_t flacChannelMask(unsigned channels) {
  // Indexed by channel count; a count of 0 or above 8 gives 0, and 2 channels give 0x3.
  static const std::uint32_t kMasks[] = {0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x70F, 0x63F};
  return channels <= 8 ? kMasks[channels] : 0;
}

std::u16string elementNameForField(const std::string& field) {
  // Fields not in the table keep their text, decoded from UTF-8, except ReplayGain names, which
  // become lower case.
  for (const auto& f : kFields)
    if (sameAscii(field, f.field)) return tvw::u16(f.element);
  if (isReplayGain(field)) {
    std::string lower = field;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return tvw::u16(lower.c_str());
  }
  return fromUtf8(field);
}

std::string fieldNameForElement(const std::u16string& name) {
  if (name.empty()) return {};
  // The first entry for an element is its written field, so "Comment" gives COMMENT, not
  // DESCRIPTION.
  for (const auto& f : kFields)
    if (tvw::equalsNoCase(name, tvw::u16(f.element))) return f.field;
  std::string ascii;
  // The ReplayGain check needs bytes; non-ASCII units become '_' here, so such a name can never
  // match.
  for (char16_t c : name) ascii += c < 0x80 ? char(c) : '_';
  if (isReplayGain(ascii)) {
    for (char& c : ascii)
      if (c >= 'a' && c <= 'z') c = char(c - 32);
    return ascii;
  }
  // Kept as it is (field names ignore case); a field name is printable
  // ASCII without '=', anything else becomes '_'.
  std::string field;
  // '~' (0x7E) and control characters become '_' as well.
  for (char16_t c : name) field += (c >= 0x20 && c <= 0x7D && c != u'=') ? char(c) : '_';
  return field;
}

TagList tagsFromComments(const std::vector<std::string>& comments) {
  TagList tags;
  for (const auto& c : comments) {
    std::size_t eq = c.find('=');
    // A comment with no '=' or with an empty name is skipped.
    if (eq == std::string::npos || eq == 0) continue;  // not a comment
    if (isStreamField(c.substr(0, eq))) continue;
    // Names map without case, so COMMENT and DESCRIPTION both become "Comment" and are joined.
    std::u16string name = elementNameForField(c.substr(0, eq));
    std::u16string value = fromUtf8(c.substr(eq + 1));
    TagElement* existing = nullptr;
    for (auto& t : tags)
      if (tvw::equalsNoCase(t.name, name)) existing = &t;
    if (existing) {
      // Later values follow a CR, in the order they were read.
      existing->value += u'\r';
      existing->value += value;
    } else {
      tags.push_back({name, value, {}});
    }
  }
  return tags;
}

std::vector<std::string> commentsFromTags(const TagList& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) {
    // Elements with binary data or album art names are written as PICTURE blocks, not as comments.
    if (!t.data.empty() || tvw::isAlbumArtName(t.name)) continue;
    std::string field = fieldNameForElement(t.name);
    if (field.empty()) continue;
    // A lone CR separates values; CR LF is a line break inside one (lyrics).
    std::size_t start = 0;
    // i runs one past the end so the last part is flushed. For example, "a\rb\r\nc" gives "F=a"
    // and "F=b\r\nc", while "\ra" gives only "F=a" because empty parts are dropped.
    for (std::size_t i = 0; i <= t.value.size(); ++i) {
      bool separator = i < t.value.size() && t.value[i] == u'\r' &&
                       (i + 1 == t.value.size() || t.value[i + 1] != u'\n');
      if (i < t.value.size() && !separator) continue;
      if (i > start) out.push_back(field + "=" + commentValue(t.value.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace tvf
