/*
 * Asks the shell for the data object it would hand a shell extension for chosen files of one
 * folder, in the caller's order.
 */
#include "ShellItems.h"

#include <shlobj.h>

namespace tvtest {

IDataObject* ShellDataObject(const std::wstring& folderPath, const std::vector<std::wstring>& names) {
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
  std::wstring path = folderPath;
  PIDLIST_RELATIVE folderItem = nullptr;
  IShellFolder* folder = nullptr;
  // Parses the folder's full path against the desktop into an id list and binds to it as a folder;
  // the desktop and the id list are freed whether binding worked or not.
  HRESULT result = desktop->ParseDisplayName(nullptr, nullptr, &path[0], nullptr, &folderItem, nullptr);
  if (SUCCEEDED(result)) result = desktop->BindToObject(folderItem, nullptr, IID_IShellFolder, (void**)&folder);
  desktop->Release();
  CoTaskMemFree(folderItem);
  if (FAILED(result)) return nullptr;
  std::vector<PITEMID_CHILD> items;
  // Taken by value because ParseDisplayName needs a writable string; names that fail to parse are
  // left out of items.
  for (std::wstring name : names) {
    PIDLIST_RELATIVE item = nullptr;
    if (SUCCEEDED(folder->ParseDisplayName(nullptr, nullptr, &name[0], nullptr, &item, nullptr)))
      items.push_back(static_cast<PITEMID_CHILD>(item));
  }
  IDataObject* data = nullptr;
  // One unparsed name leaves data null, so a caller never gets an object covering fewer files than
  // it asked for.
  if (items.size() == names.size())
    folder->GetUIObjectOf(nullptr, UINT(items.size()), const_cast<PCUITEMID_CHILD_ARRAY>(items.data()),
                          IID_IDataObject, nullptr, (void**)&data);
  // The child id lists are freed whether GetUIObjectOf succeeded or not.
  for (PITEMID_CHILD item : items) CoTaskMemFree(item);
  folder->Release();
  return data;
}

}  // namespace tvtest
