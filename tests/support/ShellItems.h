// Files as the shell hands them to a shell extension: its own data object
// (CF_HDROP and the item id lists) for files of one folder, in a given order.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

namespace tvtest {

// The desktop folder's data object for the existing files `names` of
// `folder` (a full path), in that order; null when a name does not parse.
// COM must be initialised on the calling thread; the caller releases it.
IDataObject* ShellDataObject(const std::wstring& folder, const std::vector<std::wstring>& names);

}  // namespace tvtest
