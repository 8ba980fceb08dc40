/*
 * Reads ID3v2.2, 2.3 and 2.4 tags into host tag elements, and writes tag elements back out as an
 * ID3v2.4 tag. parseId3 undoes unsynchronisation, skips any extended header, walks the frames and
 * renames old ids to their 2.4 equivalents. It then hands each frame to frameToTags, which maps
 * text, TXXX, COMM, USLT, APIC and PRIV frames. Frames it does not map come back as raw
 * 4-character frames in Id3Contents::unknown. buildId3 groups text elements by frameKey, writes
 * every frame as UTF-8 and appends those raw frames unchanged, so a read followed by a write keeps
 * them.
 */
#include "Id3Tag.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "Genres.h"
#include "PictureKinds.h"
#include "TextCodec.h"

namespace tvw {

namespace {

// kFrameNames is searched linearly in both directions: id to name by exact match, and name to id
// ignoring ASCII case.
struct FrameName {
  const char* id;
  const char* name;
};
const FrameName kFrameNames[] = {
    {"TIT2", "Title"},        {"TPE1", "Artist"},      {"TALB", "Album"},      {"TDRC", "Year"},
    {"TRCK", "Track"},        {"TCON", "Genre"},       {"TPE2", "Album Artist"}, {"TCOM", "Composer"},
    {"TPE3", "Conductor"},    {"TPOS", "Disc"},        {"TBPM", "Tempo"},      {"TCOP", "Copyright"},
    {"TPUB", "Label"},        {"TSRC", "ISRC"},        {"TMOO", "Mood"},       {"TEXT", "Lyricist"},
    {"TENC", "Encoded By"},   {"TIT3", "Subtitle"},    {"TIT1", "Grouping"},   {"TOPE", "Original Artist"},
    {"TPE4", "Remixer"},      {"TLAN", "Language"},    {"TKEY", "Initial Key"}, {"TMED", "Media Type"},
    {"TSSE", "Encoder Settings"},
};
// Version 2.3 frames and their 2.4 replacements; version 2.2 ids.
const FrameName kOldIds[] = {
    {"TYER", "TDRC"}, {"TT2", "TIT2"}, {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TAL", "TALB"},
    {"TYE", "TDRC"},  {"TRK", "TRCK"}, {"TCO", "TCON"}, {"TCM", "TCOM"}, {"TPA", "TPOS"}, {"TBP", "TBPM"},
    {"TCR", "TCOP"},  {"TPB", "TPUB"}, {"TXT", "TEXT"}, {"TEN", "TENC"}, {"TT3", "TIT3"}, {"TT1", "TIT1"},
    {"TXX", "TXXX"},  {"COM", "COMM"}, {"ULT", "USLT"}, {"PIC", "APIC"}, {"TSS", "TSSE"}, {"TRC", "TSRC"},
};
// 2.3 date parts that 2.4 folds into TDRC; dropped rather than carried over.
const char* const kDroppedIds[] = {"TDAT", "TIME", "TRDA", "TSIZ", "TORY"};

// These are the names given to COMM and USLT frames that have an empty description. buildId3 also
// uses them to spot running text.
const char16_t kCommentName[] = u"Comment";
const char16_t kLyricsName[] = u"Lyrics";

// One text of the given encoding, up to its terminator (or the end).
std::u16string decodeText(int enc, const std::uint8_t* p, std::size_t n) {
  // The encoding byte follows ID3: 0 is Latin-1, 1 and 2 are the UTF-16 forms, and 3 (or any other
  // value) is read as UTF-8.
  switch (enc) {
    case 0: return fromLatin1(p, n);
    case 1: return fromUtf16(p, n, false);
    case 2: return fromUtf16(p, n, true);
    default: return fromUtf8(p, n);
  }
}

// Length of the text at p up to its terminator, and the terminator's size.
std::size_t textLength(int enc, const std::uint8_t* p, std::size_t n, std::size_t& term) {
  // UTF-16 terminators are searched only at even offsets. Without a terminator the length rounds
  // down to even, so n = 5 gives 4 with term 0.
  if (enc == 1 || enc == 2) {
    for (std::size_t i = 0; i + 1 < n; i += 2)
      if (p[i] == 0 && p[i + 1] == 0) { term = 2; return i; }
    term = 0;
    return n & ~std::size_t(1);
  }
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] == 0) { term = 1; return i; }
  term = 0;
  return n;
}

// Splits the rest of a frame into its zero-separated values.
std::vector<std::u16string> decodeTexts(int enc, const std::uint8_t* p, std::size_t n) {
  std::vector<std::u16string> values;
  std::u16string bom;
  // Latin-1 bytes "a\0b" give "a" and "b". With "a\0\0" an empty third value is read, and the loop
  // after this one pops it, so trailing empty values never survive.
  while (n > 0) {
    std::size_t term = 0;
    std::size_t len = textLength(enc, p, n, term);
    // This happens only when a single odd byte is left in UTF-16 text, where the length rounds to
    // 0 with no terminator.
    if (len + term == 0) break;  // an odd last byte of a UTF-16 text: nothing more to read
    values.push_back(decodeText(enc, p, len));
    p += len + term;
    n -= len + term;
  }
  while (!values.empty() && values.back().empty()) values.pop_back();
  return values;
}

void appendText(Bytes& b, const std::u16string& text, bool terminate) {
  // Text is always written as UTF-8, which matches the encoding byte 3 that buildId3 puts in front
  // of it.
  std::string s = toUtf8(text);
  appendBytes(b, s.data(), s.size());
  if (terminate) b.push_back(0);
}

// Each 0x00 that follows a 0xFF is dropped, so FF 00 E0 becomes FF E0.
Bytes removeUnsync(const std::uint8_t* p, std::size_t n) {
  Bytes out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(p[i]);
    if (p[i] == 0xFF && i + 1 < n && p[i + 1] == 0x00) ++i;
  }
  return out;
}

// Ids that are not in kOldIds come back unchanged.
std::string upgradeId(std::string id) {
  for (const auto& o : kOldIds)
    if (id == o.id) return o.name;
  return id;
}

// The id must be four characters long, start with 'T', and hold only uppercase letters and digits.
// "TIT2" passes, while "Tit2" and "TXXX" do not.
bool isTextFrameId(const std::string& id) {
  if (id.size() != 4 || id[0] != 'T' || id == "TXXX") return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The several values of one frame travel as one element, separated by CR
// (the form the tag editor edits), so no host drops all but the first.
void addValues(TagList& tags, const std::u16string& name, const std::vector<std::u16string>& values) {
  // Values ["a","b"] become one element "a" + kValueSeparator + "b"; no values adds no element.
  if (values.empty()) return;
  std::u16string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) joined += kValueSeparator;
    joined += values[i];
  }
  tags.push_back({name, joined, {}});
}

// Turns one frame into tag elements; false when the frame is not one the
// plug-in maps (it is then kept as it is).
bool frameToTags(const std::string& id, const Bytes& f, bool v22, TagList& tags, int& pictures) {
  // An empty frame counts as handled, so it is dropped rather than kept raw.
  if (f.empty()) return true;
  if (id == "PRIV") {
    // Binary elements of our own travel as PRIV frames owned by their name.
    std::size_t term = 0;
    std::size_t len = textLength(0, f.data(), f.size(), term);
    // Only an owner name starting with '_' is mapped, and everything after its terminator becomes
    // the element's data. Any other PRIV frame goes to the raw list.
    if (term == 0 || len == 0 || f[0] != '_') return false;
    tags.push_back({fromLatin1(f.data(), len), {}, Bytes(f.begin() + std::ptrdiff_t(len + 1), f.end())});
    return true;
  }
  int enc = f[0];
  // An unknown encoding byte leaves the frame unmapped, so it is kept raw.
  if (enc > 3) return false;
  const std::uint8_t* p = f.data() + 1;
  std::size_t n = f.size() - 1;
  if (id == "TXXX") {
    std::size_t term = 0;
    std::size_t len = textLength(enc, p, n, term);
    std::u16string desc = decodeText(enc, p, len);
    addValues(tags, desc.empty() ? u"User Text" : desc, decodeTexts(enc, p + len + term, n - len - term));
    return true;
  }
  if (id == "COMM" || id == "USLT") {
    // The 3-byte language code is skipped and is not kept; a frame too short to hold it is
    // dropped.
    if (n < 3) return true;
    p += 3;  // language
    n -= 3;
    std::size_t term = 0;
    std::size_t len = textLength(enc, p, n, term);
    std::u16string desc = decodeText(enc, p, len);
    std::u16string name = desc.empty() ? std::u16string(id == "COMM" ? kCommentName : kLyricsName) : desc;
    addValues(tags, name, decodeTexts(enc, p + len + term, n - len - term));
    return true;
  }
  if (id == "APIC") {
    std::size_t mimeLen;
    // v2.2 PIC frames carry a fixed 3-byte image format instead of a terminated MIME string. At
    // least 4 bytes must remain so the picture type byte is still there.
    if (v22) {
      mimeLen = 3;
      if (n < 4) return true;
      p += 3;
      n -= 3;
    } else {
      std::size_t term = 0;
      mimeLen = textLength(0, p, n, term);
      if (term == 0) return true;
      p += mimeLen + 1;
      n -= mimeLen + 1;
    }
    if (n < 1) return true;
    int type = p[0];
    ++p;
    --n;
    std::size_t term = 0;
    std::size_t len = textLength(enc, p, n, term);
    std::u16string desc = decodeText(enc, p, len);
    p += len + term;
    n -= len + term;
    if (n == 0) return true;
    // Pictures are named with kAlbumArtPrefix and a running number that counts across the whole
    // tag (1, 2, …). An underscore and a kind follow when one is known, taken from the picture
    // type or else from the description.
    std::u16string kind = kindForPictureType(type);
    if (kind.empty()) kind = desc;
    std::u16string name = std::u16string(kAlbumArtPrefix) + u16(std::to_string(++pictures).c_str());
    if (!kind.empty()) name += u"_" + kind;
    tags.push_back({name, {}, Bytes(p, p + n)});
    return true;
  }
  if (isTextFrameId(id)) {
    std::u16string name = frameIdToName(id);
    std::vector<std::u16string> values = decodeTexts(enc, p, n);
    if (id == "TCON")
      for (auto& v : values) v = resolveGenre(v);
    // A text frame without a standard name keeps its id as the element name, so buildId3 writes it
    // back under the same id.
    addValues(tags, name.empty() ? u16(id.c_str()) : name, values);
    return true;
  }
  return false;
}

}  // namespace

namespace {
// Elements written into one frame share this key: "\x01" and the frame id
// when the name is a frame's (a standard name, or the id itself: "Artist"
// and "TPE1" are one frame), else the element's own key.
std::u16string frameKey(const std::u16string& name) {
  // Both "artist" and "TPE1" give "\x01TPE1", so they land in one frame. The narrowing check turns
  // away names that do not survive conversion to 8-bit characters, and those fall back to tagKey.
  std::string id = nameToFrameId(name);
  std::string asIs(name.begin(), name.end());
  if (id.empty() && isTextFrameId(asIs) && std::u16string(asIs.begin(), asIs.end()) == name) id = asIs;
  if (id.empty()) return tagKey(name);
  return u"\x01" + u16(id.c_str());
}
}  // namespace

namespace {
// The whole string must match, ignoring ASCII case: "ARTIST" matches "Artist", but "Artists" does
// not.
bool equalsAsciiNoCase(const std::u16string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (foldAscii(a[i]) != foldAscii(char16_t(static_cast<unsigned char>(b[i])))) return false;
  return i == a.size() && !b[i];
}
}  // namespace

std::string nameToFrameId(const std::u16string& name) {
  for (const auto& f : kFrameNames)
    if (equalsAsciiNoCase(name, f.name)) return f.id;
  return {};
}

std::u16string frameIdToName(const std::string& id) {
  for (const auto& f : kFrameNames)
    if (id == f.id) return u16(f.name);
  return {};
}

Id3Contents parseId3(const std::uint8_t* p, std::size_t n) {
  Id3Contents out;
  // Anything that is not a 10-byte header starting with "ID3", version 2 to 4, gives an empty
  // result.
  if (!p || n < 10 || std::memcmp(p, "ID3", 3) != 0) return out;
  int version = p[3];
  if (version < 2 || version > 4) return out;
  std::uint8_t flags = p[5];
  std::size_t size = synchsafe32(p + 6);
  // A declared size larger than the buffer is cut to the bytes actually present.
  if (size > n - 10) size = n - 10;
  Bytes body;
  // In 2.4 the unsynchronisation flag is handled per frame instead, further down.
  if ((flags & 0x80) && version < 4)
    body = removeUnsync(p + 10, size);  // 2.2/2.3: the whole tag is unsynchronised
  else
    body.assign(p + 10, p + 10 + size);
  std::size_t at = 0;
  if ((flags & 0x40) && version >= 3) {
    if (body.size() < 4) return out;
    // A 2.3 extended header's size leaves out its own 4-byte size field, hence the +4; a 2.4
    // synchsafe size already includes it.
    std::size_t ext = version == 3 ? be32(body.data()) + 4 : synchsafe32(body.data());
    if (ext > body.size()) return out;
    at = ext;
  }
  out.version = version;
  const bool v22 = version == 2;
  // A v2.2 frame header is a 3-byte id and a 3-byte size. Later versions use a 4-byte id, a 4-byte
  // size and two flag bytes, and the second flag byte holds the format flags.
  const std::size_t headerSize = v22 ? 6 : 10;
  int pictures = 0;
  while (body.size() - at >= headerSize) {
    const std::uint8_t* h = body.data() + at;
    // A zero byte where an id should start marks the padding, which runs to the end of the tag.
    if (h[0] == 0) break;  // padding
    std::string id(reinterpret_cast<const char*>(h), v22 ? 3 : 4);
    std::size_t fsize;
    std::uint8_t fmtFlags = 0;
    if (v22)
      fsize = (std::size_t(h[3]) << 16) | (std::size_t(h[4]) << 8) | h[5];
    else if (version == 3)
      fsize = be32(h + 4);
    else
      fsize = synchsafe32(h + 4);
    if (!v22) fmtFlags = h[9];
    // An oversized frame ends the walk, and any frames after it are lost.
    if (fsize > body.size() - at - headerSize) break;
    const std::uint8_t* fp = h + headerSize;
    std::size_t fn = fsize;
    // at moves past the frame before the checks below, so frames that are skipped still advance
    // the walk.
    at += headerSize + fsize;

    // The 2.3 bits 0x80 and 0x40 and the 2.4 bits 0x08 and 0x04 mark compressed or encrypted
    // frames.
    bool compressedOrEncrypted = version == 3 ? (fmtFlags & 0xC0) != 0 : version == 4 && (fmtFlags & 0x0C) != 0;
    if (compressedOrEncrypted) continue;  // not readable without a decompressor; dropped
    std::size_t skip = 0;
    if (version == 3 && (fmtFlags & 0x20)) skip += 1;              // group id
    if (version == 4 && (fmtFlags & 0x40)) skip += 1;              // group id
    if (version == 4 && (fmtFlags & 0x01)) skip += 4;              // data length indicator
    if (skip > fn) continue;
    Bytes payload;
    // In 2.4 a frame is unsynchronised when its own flag is set or the tag-wide flag is.
    if (version == 4 && ((fmtFlags & 0x02) || (flags & 0x80)))
      payload = removeUnsync(fp + skip, fn - skip);
    else
      payload.assign(fp + skip, fp + fn);

    std::string upgraded = upgradeId(id);
    if (std::find_if(std::begin(kDroppedIds), std::end(kDroppedIds),
                     [&](const char* d) { return upgraded == d; }) != std::end(kDroppedIds))
      continue;
    // Only 2.3 and 2.4 frames with 4-character ids are kept raw, since 3-character 2.2 ids cannot
    // be written in a 2.4 tag.
    if (!frameToTags(upgraded, payload, v22, out.tags, pictures) && !v22 && upgraded.size() == 4)
      out.unknown.push_back({upgraded, std::move(payload)});
  }
  return out;
}

Bytes buildId3(const TagList& tags, const std::vector<Id3Frame>& unknown) {
  std::vector<Id3Frame> frames;
  // Each text element's frame key once, and the elements of each key, so a
  // long list is not compared with itself name by name.
  std::vector<std::u16string> keys(tags.size());
  std::map<std::u16string, std::vector<std::size_t>> members;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (isAlbumArtName(tags[i].name)) continue;
    keys[i] = frameKey(tags[i].name);
    if (tags[i].data.empty()) members[keys[i]].push_back(i);
  }
  std::set<std::u16string> done;  // keys already written
  std::vector<std::u16string> pictureDescriptions;
  // Each text key is written once, where its first element appears, and gathers every element with
  // that key: "Artist"=A and "TPE1"=B make one TPE1 frame holding A and B.
  for (std::size_t index = 0; index < tags.size(); ++index) {
    const TagElement& t = tags[index];
    if (isAlbumArtName(t.name)) {
      if (t.data.empty()) continue;
      std::u16string key = tagKey(t.name);
      std::u16string kind;
      if (t.name.size() > key.size() + 1 && t.name[key.size()] == u'_') kind = t.name.substr(key.size() + 1);
      int type = pictureTypeForKind(kind);
      // Descriptions should differ between pictures; an undescribed one
      // stays empty so it reads back undescribed.
      std::u16string desc = kind;
      // A second "Cover" becomes "Cover 2" and a third becomes "Cover 3"; an empty kind is left as
      // it is.
      for (int i = 2; !kind.empty() && std::find(pictureDescriptions.begin(), pictureDescriptions.end(), desc) != pictureDescriptions.end(); ++i)
        desc = kind + u" " + u16(std::to_string(i).c_str());
      pictureDescriptions.push_back(desc);
      Id3Frame f{"APIC", {}};
      // The layout is encoding 3 (UTF-8), the MIME type with its terminating zero (size + 1), the
      // picture type (0 when unknown), the description, then the image bytes.
      f.payload.push_back(3);
      std::string mime = imageMimeType(t.data.data(), t.data.size());
      appendBytes(f.payload, mime.c_str(), mime.size() + 1);
      f.payload.push_back(std::uint8_t(type < 0 ? 0 : type));
      appendText(f.payload, desc, true);
      f.payload.insert(f.payload.end(), t.data.begin(), t.data.end());
      frames.push_back(std::move(f));
      continue;
    }
    const std::u16string& key = keys[index];
    if (!done.insert(key).second) continue;
    if (!t.data.empty() && !t.name.empty() && t.name[0] == u'_') {
      Id3Frame f{"PRIV", {}};
      // Characters above 0xFF are written as '?', mirroring the Latin-1 read in frameToTags.
      for (char16_t c : t.name) f.payload.push_back(std::uint8_t(c < 0x100 ? c : '?'));
      f.payload.push_back(0);
      f.payload.insert(f.payload.end(), t.data.begin(), t.data.end());
      frames.push_back(std::move(f));
      continue;
    }
    // Comments and lyrics are running text whose line ends stay; every other
    // value's CR-separated parts become the frame's values.
    const bool runningText = equalsNoCase(t.name, kCommentName) || equalsNoCase(t.name, kLyricsName);
    std::vector<std::u16string> values;
    const auto group = members.find(key);
    if (group != members.end())
      for (std::size_t m : group->second) {
        const TagElement& o = tags[m];
        if (runningText) {
          values.push_back(o.value);
          continue;
        }
        std::vector<std::u16string> parts = splitValues(o.value);
        values.insert(values.end(), parts.begin(), parts.end());
      }
    if (values.empty()) continue;
    Id3Frame f;
    f.payload.push_back(3);
    std::string id = nameToFrameId(t.name);
    std::string asIs(t.name.begin(), t.name.end());
    if (runningText) {
      // Running text is written with language "eng" and an empty description, so it reads back
      // under the name Comment or Lyrics.
      id = equalsNoCase(t.name, kCommentName) ? "COMM" : "USLT";
      appendBytes(f.payload, "eng", 3);
      f.payload.push_back(0);  // empty description
    } else if (id.empty() && isTextFrameId(asIs) && std::u16string(asIs.begin(), asIs.end()) == t.name) {
      id = asIs;
    } else if (id.empty()) {
      // A name with no frame of its own becomes the TXXX description, followed by the values.
      id = "TXXX";
      appendText(f.payload, t.name, true);
    }
    f.id = id;
    // Values are separated by zero bytes and the last one is left unterminated: ["a","b"] gives
    // "a\0b".
    for (std::size_t i = 0; i < values.size(); ++i) appendText(f.payload, values[i], i + 1 < values.size());
    frames.push_back(std::move(f));
  }
  // Raw frames come after the mapped ones, unchanged and in their original order.
  for (const auto& u : unknown) frames.push_back(u);

  Bytes body;
  for (const auto& f : frames) {
    // A synchsafe size holds 28 bits, so any frame of 268435456 bytes or more is left out.
    if (f.payload.size() >= (1u << 28)) continue;  // beyond what a frame size can say
    appendId(body, f.id.c_str());
    appendSynchsafe32(body, std::uint32_t(f.payload.size()));
    // These are the two frame flag bytes, both zero.
    body.push_back(0);
    body.push_back(0);
    body.insert(body.end(), f.payload.begin(), f.payload.end());
  }
  Bytes out;
  // A body too large for the header's synchsafe size yields an empty result, meaning no tag at
  // all.
  if (body.size() >= (1u << 28)) return out;
  // The header is "ID3", version 4, revision 0, no flags, then the body's synchsafe size; no
  // padding or footer follows.
  appendBytes(out, "ID3\x04\x00\x00", 6);
  appendSynchsafe32(out, std::uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace tvw
