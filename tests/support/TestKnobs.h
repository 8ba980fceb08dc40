// Setting the test plug-ins' knobs (environment variables the plug-ins read
// in this process and in every child started afterwards). The names are in
// TestKnobNames.h.
#pragma once
#include <string>

#include "TestKnobNames.h"

namespace tvtest {

// "<prefix><name>", e.g. KnobVariable(tvknob::kDecoder, tvknob::kLog).
std::wstring KnobVariable(const wchar_t* prefix, const wchar_t* name);
// Sets a variable; an empty value removes it.
void SetKnob(const std::wstring& variable, const std::wstring& value);
void SetKnob(const wchar_t* prefix, const wchar_t* name, const std::wstring& value);
// Removes every TVTEST_ variable of this process.
void ClearKnobs();
// Points the call log of every plug-in kind at one file.
void SetLogKnobs(const std::wstring& path);

}  // namespace tvtest
