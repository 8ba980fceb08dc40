/*
 * Compares and splits paths with only ASCII A-Z folded, so any other letter must match exactly.
 * clPathList builds on SamePathAZ and StartsWithAZ. Its membership test and removals ignore A-Z
 * case, while Add keeps duplicates.
 */
#include "TvBatchPaths.h"

#include <algorithm>

namespace tv {
namespace {

// Folds to lower case: 'A' (0x41) becomes 'a' (0x61); letters outside A-Z are left as they are.
wchar_t FoldAZ(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

}  // namespace

bool SamePathAZ(const std::wstring& a, const std::wstring& b) {
  // Equal lengths plus a prefix match over the whole length make a whole-path match.
  return a.size() == b.size() && StartsWithAZ(a, b);
}

bool StartsWithAZ(const std::wstring& text, const std::wstring& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (FoldAZ(text[i]) != FoldAZ(prefix[i])) return false;
  return true;
}

int ComparePathAZ(const std::wstring& a, const std::wstring& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wchar_t x = FoldAZ(a[i]), y = FoldAZ(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one path is a prefix of the other, the shorter one sorts first: "C:\a" comes before
  // "c:\A\b".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::wstring FolderOfPath(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  // "C:\Music\a.mp3" gives "C:\Music\".
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ExtensionOfName(const std::wstring& name) {
  const size_t slash = name.find_last_of(L'\\');
  const size_t dot = name.find_last_of(L'.');
  // A dot before the last backslash belongs to a folder: "C:\v1.0\song" gives ".".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L".";
  return name.substr(dot);
}

std::wstring WithTrailingBackslash(const std::wstring& path) {
  // An empty path gives "\".
  return !path.empty() && path.back() == L'\\' ? path : path + L'\\';
}

bool clPathList::Contains(const std::wstring& path) const {
  return std::any_of(items_.begin(), items_.end(), [&](const std::wstring& item) { return SamePathAZ(item, path); });
}

void clPathList::Add(const std::wstring& path) { items_.push_back(path); }

void clPathList::Remove(const std::wstring& path) {
  // Removes every equal entry, since Add does not reject duplicates.
  items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const std::wstring& item) { return SamePathAZ(item, path); }),
               items_.end());
}

// With a folder path that ends in "\", this drops the folder and everything below it. "C:\Music\"
// spares the sibling "C:\Music2\".
void clPathList::RemoveStartingWith(const std::wstring& prefix) {
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [&](const std::wstring& item) { return StartsWithAZ(item, prefix); }),
               items_.end());
}

}  // namespace tv
