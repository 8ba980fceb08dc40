// What a TvConfig run does, decided from its command line.
#pragma once
#include <cstddef>
#include <string>

namespace tv {

enum class ConfigAction {
  Dialog,        // no option: the configuration dialog, then the shell install
  FirstInstall,  // "tvinstall": a pause, the first-install defaults, then as Dialog
  CodecInstall,  // "codecinstall": the shell install only
  Uninstall,     // "tvuninstall": the shell removal only; wins over "codecinstall"
};

// Milliseconds "tvinstall" waits before anything else (lets an installer finish).
constexpr unsigned kFirstInstallPauseMs = 5000;

// 1-based position where the options begin: after the closing quote of a
// quoted program path, else the whole text (a bare program path holds no
// option, as options start with a dash).
size_t ConfigArgumentsStart(const std::wstring& commandText);

ConfigAction ChooseConfigAction(const std::wstring& commandText);

}  // namespace tv
