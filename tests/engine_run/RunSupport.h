// Support for the conversion tests: a private program folder per test (a copy
// of Rendermill.exe with the test plug-ins it needs) with the plug-ins' call
// log and test audio files. Child processes, files, texts and knobs come from
// the test-support library.
#pragma once
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "TestKnobs.h"
#include "TextBytes.h"

namespace runtest {

// Rendermill.exe and the test plug-ins in a program folder of their own,
// audio files in its data folder. The whole tree goes when the object does.
class clProgramFolder {
 public:
  clProgramFolder();

  bool Ready() const { return folder_.Ready(); }
  const std::wstring& Root() const { return folder_.Path(); }
  std::wstring Program() const { return folder_.File(L"Rendermill.exe"); }
  // A path in the folder for audio files.
  std::wstring Work(const std::wstring& name) const { return folder_.Data(name); }
  // The call log all test plug-ins share (SetLogKnobs points them at it).
  std::wstring LogPath() const { return folder_.File(L"calls.log"); }
  void SetLogKnobs() const { tvtest::SetLogKnobs(LogPath()); }
  std::vector<std::string> LogLines() const { return tvtest::ReadFileLines(LogPath()); }
  // A source file the test decoder reads with the given format header line.
  std::wstring MakeSource(const std::wstring& name, const std::string& header) const;

 private:
  tvtest::ProgramFolder folder_{L"tv_run"};
};

}  // namespace runtest
