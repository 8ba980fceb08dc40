/*
 * Resolves the build's bin folder from TV_BIN_DIR or from the current folder, and builds paths
 * below it.
 */
#include "ProgramPaths.h"

#include <windows.h>

namespace tvtest {

std::wstring BinFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"TV_BIN_DIR", buffer, MAX_PATH);
  // A return of zero means the variable is unset, and n >= MAX_PATH means it did not fit; both
  // cases fall back to the current folder.
  std::wstring path = n && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
  if (path.empty()) {
    GetCurrentDirectoryW(MAX_PATH, buffer);
    path = buffer;
  }
  if (!path.empty() && path[0] == L'/') path = L"Z:" + path;  // a host path: Wine's Z: drive
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}

std::wstring BinPath(const std::wstring& name) { return BinFolder() + name; }

std::wstring TestPluginPath(const std::wstring& relative) { return BinFolder() + L"testplugins\\" + relative; }

std::wstring TestsFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring self = path;
  // If the path has no separator, npos + 1 wraps to 0 and the result is empty.
  return self.substr(0, self.find_last_of(L"\\/") + 1);
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace tvtest
