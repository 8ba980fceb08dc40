#include "TvExtensionList.h"

namespace tv {
namespace {

wchar_t FoldAZ(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

bool SameAZ(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
  return true;
}

// The lines of `text`; a final line without an ending counts, an empty tail does not.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != L'\r' && text[end] != L'\n') ++end;
    lines.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool IsUsableExtension(const std::wstring& text) {
  if (text.size() < 2 || text.size() > kMaxExtensionLength || text[0] != L'.') return false;
  for (wchar_t c : text)
    if (c < 0x20 || c == 0x7F || c == L'\\' || c == L'"') return false;
  return true;
}

bool clExtensionList::Add(const std::wstring& extension) {
  if (!IsUsableExtension(extension)) return false;
  for (const std::wstring& item : items_)
    if (SameAZ(item, extension)) return false;
  items_.push_back(extension);
  return true;
}

bool clExtensionList::AddDecodesItem(const std::wstring& text) {
  if (text.find(kDecodesIgnoreMark) != std::wstring::npos) return false;
  return Add(text);
}

std::vector<std::wstring> SmartInstallExtensions(const std::wstring& text) {
  const std::vector<std::wstring> lines = SplitLines(text);
  std::vector<std::wstring> extensions;
  for (size_t group = 0; group + 3 <= lines.size(); group += 3) {
    if (lines[group].empty() || lines[group + 1].empty() || lines[group + 2].empty()) break;
    extensions.push_back(lines[group]);
  }
  return extensions;
}

}  // namespace tv
