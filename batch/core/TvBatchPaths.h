// Path comparisons of the batch converter: whole paths and prefixes compared
// with the case of A-Z folded only (other letters compare as they are).
#pragma once
#include <string>
#include <vector>

namespace tv {

bool SamePathAZ(const std::wstring& a, const std::wstring& b);
bool StartsWithAZ(const std::wstring& text, const std::wstring& prefix);
// -1, 0 or 1 comparing with A-Z folded.
int ComparePathAZ(const std::wstring& a, const std::wstring& b);
// The folder of a file path: up to and including its last "\" ("" without one).
std::wstring FolderOfPath(const std::wstring& path);
// The extension of a file name: from the last "." after the last "\" on,
// dot included; "." when the name has no such dot.
std::wstring ExtensionOfName(const std::wstring& name);
// A path with exactly one trailing "\" added when it has none.
std::wstring WithTrailingBackslash(const std::wstring& path);

// A list of paths, membership by SamePathAZ.
class clPathList {
 public:
  bool Contains(const std::wstring& path) const;
  void Add(const std::wstring& path);
  void Remove(const std::wstring& path);
  // Removes every entry that starts with `prefix` (StartsWithAZ).
  void RemoveStartingWith(const std::wstring& prefix);
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  const std::vector<std::wstring>& Items() const { return items_; }

 private:
  std::vector<std::wstring> items_;
};

}  // namespace tv
