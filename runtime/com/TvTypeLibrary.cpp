/*
 * Registers the type library carried in a module's resources, and removes the registration of one
 * library version. The key that TypeLibVersionKey builds tells whether anything is registered to
 * remove.
 */
#include "TvTypeLibrary.h"

#include <cwchar>

namespace tv {

std::wstring TypeLibVersionKey(REFGUID libraryId, WORD major, WORD minor) {
  wchar_t guid[40] = {};
  StringFromGUID2(libraryId, guid, 40);
  wchar_t version[16] = {};
  // Hexadecimal, as the system writes it: version 1.10 becomes "1.a".
  swprintf(version, 16, L"%x.%x", unsigned(major), unsigned(minor));
  return std::wstring(L"TypeLib\\") + guid + L"\\" + version;
}

HRESULT RegisterTypeLibrary(const std::wstring& modulePath) {
  ITypeLib* library = nullptr;
  HRESULT result = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, &library);
  if (FAILED(result)) return result;
  std::wstring path = modulePath;  // the call takes a writable text
  result = RegisterTypeLib(library, &path[0], nullptr);
  library->Release();
  return result;
}

HRESULT UnregisterTypeLibrary(REFGUID libraryId, WORD major, WORD minor) {
  HKEY key = nullptr;
  // A missing version key means nothing is registered, so S_OK is returned without calling
  // UnRegisterTypeLib.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, TypeLibVersionKey(libraryId, major, minor).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return S_OK;
  RegCloseKey(key);
  return UnRegisterTypeLib(libraryId, major, minor, LANG_NEUTRAL, kTypeLibSysKind);
}

}  // namespace tv
