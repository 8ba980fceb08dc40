// Identifiers of TvxShell's type library and interface, and its resources.
// TvxShell.idl and TvxShell.rgs carry the same values.
#pragma once
#include <windows.h>

#include "TvShellClassIds.h"

namespace tv {

// kClsidTvxIShell and its text come from TvShellClassIds.h, shared with the configuration program.
// TVXSHELLLib 1.0 {61CFBBC0-5A16-4160-BCBA-FFB5EF3E9DAD}
constexpr GUID kLibidTvxShell = {0x61CFBBC0, 0x5A16, 0x4160, {0xBC, 0xBA, 0xFF, 0xB5, 0xEF, 0x3E, 0x9D, 0xAD}};
constexpr WORD kTvxTypeLibMajor = 1;
constexpr WORD kTvxTypeLibMinor = 0;
// ITvxIShell {EA8D12BD-FC62-4172-95A5-1654EDF0906B}
constexpr IID kIidITvxIShell = {0xEA8D12BD, 0xFC62, 0x4172, {0x95, 0xA5, 0x16, 0x54, 0xED, 0xF0, 0x90, 0x6B}};

// The registrar script resource (type "REGISTRY").
constexpr UINT kTvxRegistryScriptId = 101;

}  // namespace tv
