// The registry as COM registration leaves it: regsvr32 runs and the keys it
// writes under HKEY_CLASSES_ROOT.
#pragma once
#include <string>
#include <vector>

namespace tvtest {

// Exit code of "<system>\regsvr32.exe /s [/u] <dll>", or -1 when it did not run or end.
int RunRegsvr32(const std::wstring& dll, bool unregister);

bool ClassesKeyExists(const std::wstring& path);
// A string value under HKEY_CLASSES_ROOT (the default value for a null name); "<missing>" when absent.
std::wstring ClassesValue(const std::wstring& path, const wchar_t* name = nullptr);
// Removes these keys of the classes root with everything below them, from
// the user's classes and the machine's.
void RemoveClassesKeys(const std::vector<std::wstring>& paths);

}  // namespace tvtest
