// The audio file extensions the shell install covers: those of the codec
// install list file, then those every decoder plug-in offers, each once.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tv {

// A "Decodes" item whose text holds this is not a file type of its own.
constexpr const wchar_t* kDecodesIgnoreMark = L".IGNORE";
// The codec install list file beside TvConfig.
constexpr const wchar_t* kSmartInstallFileName = L"TvxSmartInstall.txt";

// Longest extension text taken, dot included.
constexpr size_t kMaxExtensionLength = 64;

// Whether a text can name a file extension's key: a dot and at least one
// more character, no backslash (it would reach other keys of the classes
// root, "Folder" or "CLSID\..." say), no control character, no double
// quote, at most kMaxExtensionLength characters.
bool IsUsableExtension(const std::wstring& text);

// An ordered list without duplicates; texts that differ only in the case of
// A-Z count as the same (the first spelling stays).
class clExtensionList {
 public:
  // False when the text is not usable (IsUsableExtension) or already present.
  bool Add(const std::wstring& extension);
  // Adds a decoder's "Decodes" item unless it carries the ignore mark.
  bool AddDecodesItem(const std::wstring& text);
  const std::vector<std::wstring>& Items() const { return items_; }

 private:
  std::vector<std::wstring> items_;
};

// The extensions of the codec install list text: lines (ended by CR, LF or
// CR LF) in groups of three, the first line of each group an extension.
// Reading stops at the end, at a group with a missing line or at a group
// holding an empty line.
std::vector<std::wstring> SmartInstallExtensions(const std::wstring& text);

}  // namespace tv
