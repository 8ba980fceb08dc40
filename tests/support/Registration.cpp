/*
 * Runs the system regsvr32 silently and inspects the keys COM registration leaves under
 * HKEY_CLASSES_ROOT. ClassRegistrationFaults compares a fixed table of expected string values with
 * what ClassesValue reads. ClassKeysLeft and RemoveClassesKeys serve the checks after
 * unregistering and the clean-up between tests.
 */
#include "Registration.h"

#include <cstdio>

#include <windows.h>

#include "ChildProcess.h"

namespace tvtest {

int RunRegsvr32(const std::wstring& dll, bool unregister) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  ChildOptions options;
  options.program = std::wstring(system) + L"\\regsvr32.exe";
  // The DLL path is quoted so spaces survive, and /s stops regsvr32 from showing message boxes.
  options.arguments = std::wstring(L"/s ") + (unregister ? L"/u " : L"") + L"\"" + dll + L"\"";
  options.capture = false;
  // Once in a long test run Wine refused to start regsvr32 at all; a start
  // that fails is tried again before the registration counts as failed.
  ChildResult run;
  // Up to three starts, half a second apart. Once a run has started, its exit code is returned
  // whether it is zero or not.
  for (int attempt = 0; attempt < 3; ++attempt) {
    run = RunChild(options);
    if (run.started) break;
    std::fprintf(stderr, "regsvr32 did not start (error %lu)\n", static_cast<unsigned long>(run.startError));
    Sleep(500);
  }
  // A run that started but did not finish also gives -1.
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
  // RegGetValueW takes the size in bytes; one character is held back for the terminating zero.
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
      // Both deletions are tried and their results ignored, so keys that are already absent cause
      // no error.
      RegDeleteTreeW(root, key.c_str());
      RegDeleteKeyW(root, key.c_str());
    }
  }
}

std::vector<std::wstring> ClassRegistrationFaults(const RegisteredClass& entry, const std::wstring& dll) {
  const std::wstring key = L"CLSID\\" + entry.clsid;
  const std::wstring versioned = entry.progId + L".1";
  struct Expected {
    std::wstring path;
    const wchar_t* name;
    std::wstring value;
  };
  // For CLSID {C} and ProgID Lib.Cls, CLSID\{C}\ProgID and Lib.Cls\CurVer must both read
  // Lib.Cls.1, and both ProgID keys must point back to {C} through their CLSID subkeys.
  const Expected expected[] = {
      {key, nullptr, entry.name},
      {key + L"\\ProgID", nullptr, versioned},
      {key + L"\\VersionIndependentProgID", nullptr, entry.progId},
      {key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {key + L"\\TypeLib", nullptr, entry.libid},
      {versioned, nullptr, entry.name},
      {versioned + L"\\CLSID", nullptr, entry.clsid},
      {entry.progId, nullptr, entry.name},
      {entry.progId + L"\\CLSID", nullptr, entry.clsid},
      {entry.progId + L"\\CurVer", nullptr, versioned},
  };
  std::vector<std::wstring> faults;
  for (const Expected& item : expected) {
    const std::wstring found = ClassesValue(item.path, item.name);
    // Each mismatch names the path, the value name and what was found, such as Lib.Cls\CLSID
    // (default) = <missing>.
    if (found != item.value)
      faults.push_back(item.path + L" " + (item.name ? item.name : L"(default)") + L" = " + found);
  }
  if (!ClassesKeyExists(key + L"\\Programmable")) faults.push_back(key + L"\\Programmable missing");
  const std::wstring server = ClassesValue(key + L"\\InprocServer32");
  // The comparison ignores case, and the whole path must match, not only the file name.
  if (_wcsicmp(server.c_str(), dll.c_str()) != 0) faults.push_back(L"InprocServer32 = " + server);
  return faults;
}

std::vector<std::wstring> ClassKeysLeft(const RegisteredClass& entry) {
  std::vector<std::wstring> left;
  // Only keys still present are listed, so an empty result means all three were removed.
  for (const std::wstring& path : {L"CLSID\\" + entry.clsid, entry.progId, entry.progId + L".1"})
    if (ClassesKeyExists(path)) left.push_back(path);
  return left;
}

}  // namespace tvtest
