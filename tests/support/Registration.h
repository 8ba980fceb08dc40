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

// The names an in-process class with a version-independent ProgID and a type
// library registers ("{...}" texts, the class name, "<lib>.<class>").
struct RegisteredClass {
  std::wstring clsid;
  std::wstring name;
  std::wstring progId;  // without the ".1" version
  std::wstring libid;
};
// What differs from the whole set of keys a registration of this class by
// `dll` writes (apartment threading, version 1): one line per wrong or missing
// value, empty when the set is complete. The type library is not checked here.
std::vector<std::wstring> ClassRegistrationFaults(const RegisteredClass& entry, const std::wstring& dll);
// The class keys and both ProgIDs that a removal must take away, each one
// still present.
std::vector<std::wstring> ClassKeysLeft(const RegisteredClass& entry);

}  // namespace tvtest
