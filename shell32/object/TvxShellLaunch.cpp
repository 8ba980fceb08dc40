/*
 * Starts the program of a context-menu command on the selection. The paths go into a temporary
 * list file, and the program named by ShellLaunchFor, in this library's folder, is started with
 * that file's path and left running.
 */
#include "TvxShellLaunch.h"

#include "TvComModule.h"
#include "TvListFile.h"
#include "TvListFileIo.h"

namespace tv {

namespace {

constexpr const wchar_t* kListPrefix = L"TvS";
constexpr const char* kBoxCaption = "Tonvera";

std::wstring FolderOf(const std::wstring& path) {
  // The folder keeps its backslash, so C:\x\a.dll gives C:\x\. A path without a backslash gives an
  // empty folder.
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

std::wstring ShellLaunchCommandLine(ShellCommand command, const std::wstring& libraryPath,
                                    const std::wstring& listPath) {
  const ShellLaunchSetting& launch = ShellLaunchFor(command);
  return QuotedOptionCommandLine(FolderOf(libraryPath) + launch.program, launch.option, listPath);
}

bool LaunchForSelection(ShellCommand command, const std::vector<std::wstring>& files, HMODULE library) {
  if (files.empty()) return true;
  const std::wstring listPath = MakeListFile(files, kListPrefix, true);
  if (listPath.empty()) return false;  // the file boxes have said why

  const ShellLaunchSetting& launch = ShellLaunchFor(command);
  std::wstring commandLine = ShellLaunchCommandLine(command, ModuleFilePath(library), listPath);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  const DWORD flags = NORMAL_PRIORITY_CLASS | (launch.noWindow ? CREATE_NO_WINDOW : 0);
  // CreateProcessW may write into its command-line argument, hence the mutable string.
  if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                     &process)) {
    // Both handles are closed at once, and the caller never waits for the program.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;  // the list file is the program's now
  }
  MessageBoxA(nullptr, launch.failureMessage, kBoxCaption, MB_OK | MB_TOPMOST | MB_ICONERROR);
  DeleteFileW(listPath.c_str());
  return false;
}

}  // namespace tv
