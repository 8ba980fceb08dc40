// Hands the selection to the program of a context-menu command: a list file
// (temporary, prefix "TvS") and the program beside this library started on it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TvShellMenu.h"

namespace tv {

// The command line that starts `command`'s program from `libraryPath`'s
// folder on `listPath`.
std::wstring ShellLaunchCommandLine(ShellCommand command, const std::wstring& libraryPath,
                                    const std::wstring& listPath);

// Writes the list file and starts the program without waiting. A start that
// fails shows the command's error box and deletes the list file; a list file
// that cannot be written has shown the file boxes already. False on either
// failure; true (and nothing done) for an empty selection.
bool LaunchForSelection(ShellCommand command, const std::vector<std::wstring>& files, HMODULE library);

}  // namespace tv
