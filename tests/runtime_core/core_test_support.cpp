/*
 * Finds the helper beside the other programs and runs it as a child without capturing its output
 * or closing its message boxes. Gives back the child's exit code, or -1 when it could not be
 * started.
 */
#include "core_test_support.h"

#include "ChildProcess.h"
#include "ProgramPaths.h"

namespace coretest {

std::wstring HelperPath() { return tvtest::BinPath(L"runtime_core_helper.exe"); }

int RunHelper(const std::wstring& arguments, bool inheritHandles) {
  tvtest::ChildOptions options;
  options.program = HelperPath();
  options.arguments = arguments;
  options.capture = false;
  options.inheritHandles = inheritHandles;
  options.creationFlags = 0;
  options.closeMessageBoxes = false;
  const tvtest::ChildResult run = tvtest::RunChild(options);
  return run.started ? static_cast<int>(run.exitCode) : -1;
}

}  // namespace coretest
