// Self-registration of TvxShell: the registrar script resource (ProgIDs and
// class key) and the type library. Hooking the class into the shell is the
// configuration program's work.
#pragma once
#include <windows.h>

namespace tv {

// Writes every entry; on a failure what was written is taken out again.
HRESULT RegisterTvxShellServer(HMODULE module);
// Removes the script's keys and the type library's registration; "CLSID" stays.
HRESULT UnregisterTvxShellServer(HMODULE module);

}  // namespace tv
