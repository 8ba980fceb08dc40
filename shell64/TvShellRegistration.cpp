/*
 * Registers and unregisters the shell object in three steps: a column handler key named by the
 * class id, the registrar script resource with MODULE replaced by the library's path, and the type
 * library. Registration runs the steps in that order, stops at the first failure and then undoes
 * everything. Unregistration always tries all three steps and reports the first failure in the
 * order script, type library, key.
 */
#include "TvShellRegistration.h"

#include <string>

#include "TvComModule.h"
#include "TvRegistrar.h"
#include "TvShellGuids.h"
#include "TvTypeLibrary.h"

namespace tv {

namespace {

std::wstring ColumnHandlerKey() { return std::wstring(kColumnHandlersKey) + L"\\" + kClsidTvpShellText; }

HRESULT WriteColumnHandlerKey() {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, ColumnHandlerKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &key, nullptr);
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  const std::wstring name = kColumnHandlerName;
  // The byte count includes the terminating null, as REG_SZ needs: (size + 1) * 2 bytes.
  status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                          DWORD((name.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return HRESULT_FROM_WIN32(status);
}

HRESULT DeleteColumnHandlerKey() {
  HKEY handlers = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, kColumnHandlersKey, 0, KEY_ALL_ACCESS, &handlers);
  // When the handlers key does not exist, there is nothing to remove.
  if (status == ERROR_FILE_NOT_FOUND) return S_OK;
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  status = RegDeleteTreeW(handlers, kClsidTvpShellText);
  // RegDeleteKeyW then removes the key itself. A step that finds nothing counts as success.
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) status = RegDeleteKeyW(handlers, kClsidTvpShellText);
  RegCloseKey(handlers);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

RegistrarReplacements ScriptReplacements(const std::wstring& modulePath) { return {{L"MODULE", modulePath}}; }

}  // namespace

HRESULT RegisterShellServer(HMODULE module) {
  const std::wstring modulePath = ModuleFilePath(module);
  // Without the path no MODULE replacement can be made, so nothing is written.
  if (modulePath.empty()) return E_UNEXPECTED;
  HRESULT result = WriteColumnHandlerKey();
  if (SUCCEEDED(result)) result = RegistrarRunResource(module, kRegistryScriptId, ScriptReplacements(modulePath), true);
  if (SUCCEEDED(result)) result = RegisterTypeLibrary(modulePath);
  if (FAILED(result)) UnregisterShellServer(module);  // never half a registration
  return result;
}

HRESULT UnregisterShellServer(HMODULE module) {
  const std::wstring modulePath = ModuleFilePath(module);
  // The key is removed first, but its result is reported only if the script and type library steps
  // both succeed.
  const HRESULT column = DeleteColumnHandlerKey();
  HRESULT result = RegistrarRunResource(module, kRegistryScriptId, ScriptReplacements(modulePath), false);
  const HRESULT library = UnregisterTypeLibrary(kLibidTvShell, kTypeLibMajor, kTypeLibMinor);
  if (SUCCEEDED(result)) result = library;
  if (SUCCEEDED(result)) result = column;
  return result;
}

}  // namespace tv
