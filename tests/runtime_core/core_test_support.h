// The runtime core tests' second process: the helper program beside the
// other programs. Files, folders and UTF-16 bytes come from the test-support
// library.
#pragma once
#include <string>

#include "FileBytes.h"
#include "TempFolder.h"
#include "TextBytes.h"

namespace coretest {

// <bin>\runtime_core_helper.exe
std::wstring HelperPath();

// Runs the helper with `arguments`, optionally inheriting handles; returns its
// exit code (or -1 when it could not be started).
int RunHelper(const std::wstring& arguments, bool inheritHandles = false);

}  // namespace coretest
