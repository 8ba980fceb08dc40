/*
 * Joins the shell install's fixed key pieces into class-root paths and builds the verb command
 * line quoting the program path.
 */
#include "TvShellKeys.h"

namespace tv {

std::wstring SystemAssociationKey(const std::wstring& extension) {
  return L"SystemFileAssociations\\" + extension;
}

std::wstring ContextMenuHandlerKey(const std::wstring& classKey) {
  return classKey + kContextMenuHandlers + L"\\" + kContextMenuHandlerName;
}

std::wstring PropertySheetHandlerKey(const std::wstring& classKey) {
  return classKey + kPropertySheetHandlers + L"\\" + kPropertySheetHandlerName;
}

std::wstring InfoTipKey(const std::wstring& key) { return key + kInfoTipKeySuffix; }

std::wstring VerbCommandKey(const std::wstring& shellKey, const std::wstring& verb) {
  return shellKey + L"\\" + verb + L"\\command";
}

std::wstring VerbCommandText(const std::wstring& programFolder, const std::wstring& programFile) {
  std::wstring folder = programFolder;
  // Example: folder "C:\Prog" and file "Discpull.exe" give "\"C:\Prog\Discpull.exe\" %1"; an empty
  // folder gets no backslash.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return L"\"" + folder + programFile + L"\" %1";
}

}  // namespace tv
