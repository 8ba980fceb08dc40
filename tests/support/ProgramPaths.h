// Where the built programs lie: the bin folder of the build tree (TV_BIN_DIR,
// a host path seen through Wine's Z: drive), its test plug-ins, and the
// folder of the running test program.
#pragma once
#include <string>

namespace tvtest {

// <TV_BIN_DIR> as a Windows path with a trailing backslash; the current
// folder when the variable is not set (tests run in bin\).
std::wstring BinFolder();
// <bin>\<name>, e.g. L"Rendermill.exe".
std::wstring BinPath(const std::wstring& name);
// <bin>\testplugins\<relative>, e.g. L"decoder\\tvtest_dec.dll".
std::wstring TestPluginPath(const std::wstring& relative);
// The folder of the running program, with a trailing backslash (<build>\tests\).
std::wstring TestsFolder();
// The last part of a path (after the last backslash or slash).
std::wstring FileNameOf(const std::wstring& path);

}  // namespace tvtest
