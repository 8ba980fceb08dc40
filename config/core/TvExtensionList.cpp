/*
 * Screens and collects the extension texts the shell install covers: IsUsableExtension gates each
 * one, clExtensionList keeps them once in insertion order, and SmartInstallExtensions takes each
 * install-list group's first line.
 */
#include "TvExtensionList.h"

#include "TvCodecRows.h"
#include "TvString.h"

namespace tv {

bool IsUsableExtension(const std::wstring& text) {
  if (text.size() < 2 || text.size() > kMaxExtensionLength || text[0] != L'.') return false;
  for (wchar_t c : text)
    if (c < 0x20 || c == 0x7F || c == L'\\' || c == L'"') return false;
  return true;
}

bool clExtensionList::Add(const std::wstring& extension) {
  if (!IsUsableExtension(extension)) return false;
  for (const std::wstring& item : items_)
    if (EqualsNoCase(item, extension)) return false;
  items_.push_back(extension);
  return true;
}

bool clExtensionList::AddDecodesItem(const std::wstring& text) {
  // Rejects any text containing the mark anywhere, before the usability check.
  if (text.find(kDecodesIgnoreMark) != std::wstring::npos) return false;
  return Add(text);
}

std::vector<std::wstring> SmartInstallExtensions(const std::wstring& text) {
  std::vector<std::wstring> extensions;
  for (const SmartInstallGroup& group : SmartInstallGroups(text)) extensions.push_back(group.extension);
  return extensions;
}

}  // namespace tv
