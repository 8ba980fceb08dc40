// Registration of the type library a server library carries as its
// resource, by the library identifier and for the system kind of this build
// (SYS_WIN64 in the 64-bit build, SYS_WIN32 in the 32-bit one).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace tv {

#ifdef _WIN64
constexpr SYSKIND kTypeLibSysKind = SYS_WIN64;
#else
constexpr SYSKIND kTypeLibSysKind = SYS_WIN32;
#endif

// "TypeLib\{LIBID}\<major>.<minor>" under HKEY_CLASSES_ROOT (the version in
// hexadecimal, as the system writes it).
std::wstring TypeLibVersionKey(REFGUID libraryId, WORD major, WORD minor);

// Loads the type library resource of the module file and registers it.
HRESULT RegisterTypeLibrary(const std::wstring& modulePath);
// Takes the registration of the library's version out again; a library that
// is not registered (any more) is no failure.
HRESULT UnregisterTypeLibrary(REFGUID libraryId, WORD major, WORD minor);

}  // namespace tv
