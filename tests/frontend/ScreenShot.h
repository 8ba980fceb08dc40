// A picture of a screen rectangle written as a PNG file (24-bit, stored
// without compression), for a person to look at.
#pragma once
#include <windows.h>

#include <string>

namespace fetest {

bool WriteScreenPng(const RECT& area, const std::wstring& path);
// The tests folder of the build tree (where the test program lies).
std::wstring TestsFolder();

}  // namespace fetest
