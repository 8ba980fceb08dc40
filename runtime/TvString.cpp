/*
 * Provides ASCII-only case folding and comparisons, the carriage-return-separated list format used
 * for registry text values, and conversions among UTF-8, wide UTF-16 strings and little-endian
 * UTF-16 bytes. Case folding touches only A to Z, so every other character compares by exact code
 * unit. SplitRegistryList and JoinRegistryList agree on the "[Empty]" marker, which stands for an
 * empty item because an empty text yields no items at all.
 */
#include "TvString.h"

#include <cstdint>

namespace tv {

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c; }

std::wstring AsciiLower(const std::wstring& text) {
  std::wstring out(text);
  for (auto& c : out) c = AsciiLower(c);
  return out;
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<std::wstring> SplitRegistryList(const std::wstring& text) {
  std::vector<std::wstring> items;
  // An empty text is an empty list, which is why a single empty item has to be stored as
  // "[Empty]".
  if (text.empty()) return items;
  size_t start = 0;
  for (;;) {
    size_t cr = text.find(L'\r', start);
    std::wstring item = text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    items.push_back(item == L"[Empty]" ? std::wstring() : item);
    if (cr == std::wstring::npos) break;
    start = cr + 1;
    // "a\rb\r" gives "a" and "b", while "a\r\rb" gives "a", "" and "b".
    if (start == text.size()) break;  // a trailing separator ends the list
  }
  return items;
}

std::wstring JoinRegistryList(const std::vector<std::wstring>& items) {
  std::wstring out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += L'\r';
    // Writing empty items as "[Empty]" lets them survive a round trip through SplitRegistryList.
    out += items[i].empty() ? std::wstring(L"[Empty]") : items[i];
  }
  return out;
}

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0xFFFD;
    // The lead byte sets the sequence length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; any other lead, or a sequence cut off by the end of the text, becomes U+FFFD
    // and advances one byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
      ++i;
    } else {
      cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) { ok = false; break; }
        cp = (cp << 6) | (cc & 0x3F);
      }
      // A bad continuation byte replaces only the lead byte, so decoding resumes at the byte right
      // after it.
      if (!ok) { cp = 0xFFFD; len = 1; }
      i += len;
    }
    // Code points above U+FFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out += wchar_t(0xD800 + (cp >> 10));
      out += wchar_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += wchar_t(cp > 0x10FFFF ? 0xFFFD : cp);
    }
  }
  return out;
}

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = static_cast<uint16_t>(text[i]);
    // A high surrogate followed by a low one joins into a single code point; any other surrogate
    // is encoded on its own as three bytes.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
      uint32_t lo = static_cast<uint16_t>(text[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string Utf16LeBytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (wchar_t c : text) {
    // Each code unit becomes two bytes, low byte first, with no byte-order mark.
    const auto unit = uint16_t(c);
    bytes.push_back(char(unit & 0xFF));
    bytes.push_back(char(unit >> 8));
  }
  return bytes;
}

}  // namespace tv
