/*
 * Converts between wide strings and little-endian UTF-16 bytes, splits byte or UTF-16 text into
 * lines, finds and counts substrings, and makes the cyclic test byte pattern; every function is
 * pure and keeps no shared state.
 */
#include "TextBytes.h"

namespace tvtest {

std::string Utf16Bytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (wchar_t c : text) {
    // Low byte first, so L"A" (0x0041) becomes 0x41 then 0x00.
    bytes += char(c & 0xFF);
    bytes += char((c >> 8) & 0xFF);
  }
  return bytes;
}

std::wstring Utf16Text(const std::string& bytes) {
  // An odd trailing byte is dropped, so 5 bytes give 2 characters.
  std::wstring text(bytes.size() / 2, L'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = wchar_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return text;
}

std::vector<std::wstring> Utf16Lines(const std::string& bytes) {
  const std::wstring text = Utf16Text(bytes);
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L"\r\n", start);
    // A last line without CR LF is still returned, and a trailing CR LF adds no empty line:
    // "a\r\nb\r\n" gives {"a", "b"}, while "a\r\n\r\nb" gives an empty line between them.
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Empty input gives no lines; "a\n\nb" gives {"a", "", "b"}, and a final "\n" adds no empty
    // line.
    start = end + 1;
  }
  return lines;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  // Each wchar_t at or above 128 becomes one '?', so the result is exactly as long as the text.
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

bool Contains(const std::wstring& haystack, const std::wstring& needle) {
  return haystack.find(needle) != std::wstring::npos;
}

int CountOf(const std::wstring& text, const std::wstring& part) {
  // An empty part would match at every position without advancing, so it counts as zero.
  if (part.empty()) return 0;
  int n = 0;
  // The search resumes after the whole match, so "aaaa" holds "aa" twice and "aaa" holds it once.
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

int FindLine(const std::vector<std::string>& lines, const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return int(i);
  }
  return -1;
}

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
  int count = 0;
  for (const std::string& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

std::string TestPattern(std::size_t bytes, unsigned char xorMask) {
  std::string data(bytes, '\0');
  // Values run 0 to 250 and then restart, so byte 251 equals byte 0; with xorMask 0xFF, byte 1 is
  // 0xFE.
  for (std::size_t k = 0; k < bytes; ++k) data[k] = char((k % 251) ^ xorMask);
  return data;
}

}  // namespace tvtest
