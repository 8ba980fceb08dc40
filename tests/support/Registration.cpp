#include "Registration.h"

#include <windows.h>

#include "ChildProcess.h"

namespace tvtest {

int RunRegsvr32(const std::wstring& dll, bool unregister) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  ChildOptions options;
  options.program = std::wstring(system) + L"\\regsvr32.exe";
  options.arguments = std::wstring(L"/s ") + (unregister ? L"/u " : L"") + L"\"" + dll + L"\"";
  options.capture = false;
  const ChildResult run = RunChild(options);
  return run.finished ? int(run.exitCode) : -1;
}

bool ClassesKeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring ClassesValue(const std::wstring& path, const wchar_t* name) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

void RemoveClassesKeys(const std::vector<std::wstring>& paths) {
  // The classes root is the user's classes over the machine's; Wine does not
  // merge them, so each is cleared on its own.
  const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT};
  for (const std::wstring& path : paths) {
    for (HKEY root : roots) {
      const std::wstring key = root == HKEY_CLASSES_ROOT ? path : L"Software\\Classes\\" + path;
      RegDeleteTreeW(root, key.c_str());
      RegDeleteKeyW(root, key.c_str());
    }
  }
}

}  // namespace tvtest
