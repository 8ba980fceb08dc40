/*
 * Converts the host's tag list to and from the flat tag block, splits values that hold several
 * parts, and edits lists by key. encodeTagBlock and decodeTagBlock mirror each other on
 * well-formed lists, and decoding stops at the first malformed element while keeping everything
 * before it. tagKey gives the identity that applyTagUpdates and removeTags match on. So names that
 * differ only in ASCII case match the same elements, and so do picture names that differ only
 * after their number.
 */
#include "TagList.h"

#include <algorithm>

#include "TextCodec.h"

namespace tvw {

const char16_t kAlbumArtPrefix[] = u"_albumart_";
const char16_t kValueSeparator = u'\r';

// Always returns at least one part, and a CR next to another CR or at either end yields an empty
// part: "A\rB\r" gives "A", "B" and "", and an empty value gives one empty part.
std::vector<std::u16string> splitValues(const std::u16string& value) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t cr = value.find(kValueSeparator, start);
    if (cr == std::u16string::npos) break;
    parts.push_back(value.substr(start, cr - start));
    start = cr + 1;
  }
  parts.push_back(value.substr(start));
  return parts;
}

// The per-element size formula appears twice, here for the reserve and below for the record, and
// both must stay equal. Name "Title" (5 units), value "X" (1 unit) and no data give 4 + 12 + 4 =
// 20 bytes, and the total starts at 4 for the count.
Bytes encodeTagBlock(const TagList& tags) {
  std::size_t total = 4;
  for (const auto& t : tags) total += 4 + 2 * (t.name.size() + 1) + 2 * (t.value.size() + 1) + t.data.size();
  Bytes out;
  out.reserve(total);
  append32(out, std::uint32_t(tags.size()));
  for (const auto& t : tags) {
    std::size_t s = 4 + 2 * (t.name.size() + 1) + 2 * (t.value.size() + 1) + t.data.size();
    // The recorded size counts its own 4 bytes, which is what decodeTagBlock's s >= 4 test
    // expects.
    append32(out, std::uint32_t(s));
    for (char16_t c : t.name) append16(out, c);
    append16(out, 0);
    for (char16_t c : t.value) append16(out, c);
    append16(out, 0);
    out.insert(out.end(), t.data.begin(), t.data.end());
  }
  return out;
}

namespace {
// Reads a zero-terminated UTF-16 text within [p, end); false when unterminated.
bool readText(const std::uint8_t*& p, const std::uint8_t* end, std::u16string& out) {
  // On success p ends just past the terminator. On failure out keeps the units read so far, and a
  // lone trailing odd byte is never read.
  out.clear();
  while (end - p >= 2) {
    char16_t c = char16_t(le16(p));
    p += 2;
    if (c == 0) return true;
    out += c;
  }
  return false;
}
}  // namespace

TagList decodeTagBlock(const std::uint8_t* p, std::size_t n) {
  TagList tags;
  // Fewer than 5 bytes cannot hold the count plus any element, so the list is empty.
  if (!p || n < 5) return tags;
  const std::uint8_t* end = p + n;
  // A negative count reads as no elements, because the loop compares it with the signed list size.
  std::int32_t count = std::int32_t(le32(p));
  const std::uint8_t* at = p + 4;
  while (std::int32_t(tags.size()) < count) {
    if (end - at < 4) break;
    std::int32_t s = std::int32_t(le32(at));
    // The element must cover at least its own size field and fit in the bytes that remain;
    // otherwise decoding stops with what it has.
    if (s < 4 || std::size_t(s) > std::size_t(end - at)) break;
    const std::uint8_t* elemEnd = at + s;
    const std::uint8_t* q = at + 4;
    TagElement e;
    bool named = readText(q, elemEnd, e.name);
    // The element is kept before its value is read, so a last element that is cut short still
    // appears, holding whatever name text was read and an empty value.
    tags.push_back(e);
    if (!named || q >= elemEnd) break;  // no room left for a value
    if (!readText(q, elemEnd, tags.back().value)) break;
    // Whatever follows the value's terminator up to the element's end is its data, possibly none.
    tags.back().data.assign(q, elemEnd);
    at = elemEnd;
    // Stops at the buffer's end even when the count promises more elements.
    if (at >= end) break;
  }
  return tags;
}

bool isAlbumArtName(const std::u16string& name) { return startsWithNoCase(name, kAlbumArtPrefix); }

// For "_AlbumArt_12_Front" the key stops after the digits, giving "_albumart_12". Any other name
// is folded whole, and a bare "_albumart_" keys as the prefix alone.
std::u16string tagKey(const std::u16string& name) {
  std::u16string key;
  std::size_t n = name.size();
  if (isAlbumArtName(name)) {
    std::size_t prefix = std::char_traits<char16_t>::length(kAlbumArtPrefix);
    std::size_t i = prefix;
    while (i < n && name[i] >= u'0' && name[i] <= u'9') ++i;
    n = i;
  }
  for (std::size_t i = 0; i < n; ++i) key += foldAscii(name[i]);
  return key;
}

void applyTagUpdates(TagList& tags, const TagList& updates) {
  std::vector<std::u16string> keys;
  // Keys are gathered once each, in the order they first appear in the updates.
  for (const auto& u : updates) {
    std::u16string k = tagKey(u.name);
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  for (const auto& k : keys) {
    // The new values take the place of the first old one, so the order of
    // the file's tags survives an edit.
    auto first = std::find_if(tags.begin(), tags.end(), [&](const TagElement& t) { return tagKey(t.name) == k; });
    // Every element before `first` has another key and survives the erase, so `at` still marks
    // where the first match stood. With no match, `at` is the list's end and the updates are
    // appended.
    std::size_t at = std::size_t(first - tags.begin());
    tags.erase(std::remove_if(tags.begin(), tags.end(), [&](const TagElement& t) { return tagKey(t.name) == k; }),
               tags.end());
    at = std::min(at, tags.size());
    for (const auto& u : updates) {
      // An update with neither value nor data inserts nothing, which leaves its key deleted.
      if (tagKey(u.name) != k || (u.value.empty() && u.data.empty())) continue;
      // Advancing `at` keeps the updates of one key in their own order.
      tags.insert(tags.begin() + std::ptrdiff_t(at++), u);
    }
  }
}

std::size_t removeTags(TagList& tags, const std::vector<std::u16string>& names) {
  std::vector<std::u16string> keys;
  // Names that match nothing, or repeat, change nothing; the result counts elements removed, not
  // names.
  for (const auto& n : names) keys.push_back(tagKey(n));
  std::size_t before = tags.size();
  tags.erase(std::remove_if(tags.begin(), tags.end(),
                            [&](const TagElement& t) {
                              return std::find(keys.begin(), keys.end(), tagKey(t.name)) != keys.end();
                            }),
             tags.end());
  return before - tags.size();
}

}  // namespace tvw
