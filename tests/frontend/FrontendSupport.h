// Support for Tunemill's tests: a private program folder (Tunemill.exe,
// Rendermill.exe and the reference WAVE plug-ins, optionally the test
// decoder), tagged WAVE files, their audio and tags read back, list files,
// and Tunemill started as a child with its output captured, over the suite's
// test helpers.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "ProgramPaths.h"
#include "TextBytes.h"

namespace fetest {

using tvtest::BinFolder;
using tvtest::FileExists;
using tvtest::Narrow;
using tvtest::ReadFileBytes;
using tvtest::WriteFileBytes;

// A 16-bit stereo 44.1 kHz WAVE of `ms` milliseconds whose audio depends on
// `seed`, with LIST/INFO tags INAM = title and IART = artist.
std::string MakeWave(unsigned ms, unsigned seed, const std::string& title, const std::string& artist);
// The bytes of the first chunk `id` ("data"), or of LIST/INFO field `id`
// ("INAM"; without its terminating zero). Empty when missing.
std::string WaveChunk(const std::string& wave, const char* id);
std::string InfoField(const std::string& wave, const char* id);

class clFrontendFolder {
 public:
  // Tunemill.exe, Rendermill.exe, decoder\WAVE.dll, encoder\WAVE.dll, and
  // with `testDecoder` decoder\tvtest_dec.dll; plus the folders "in" and "out".
  explicit clFrontendFolder(bool testDecoder = false);
  clFrontendFolder(const clFrontendFolder&) = delete;
  clFrontendFolder& operator=(const clFrontendFolder&) = delete;

  bool Ready() const { return ready_; }
  const std::wstring& Root() const { return folder_.Path(); }
  std::wstring In(const std::wstring& name) const { return Root() + L"in\\" + name; }
  std::wstring Out(const std::wstring& name) const { return Root() + L"out\\" + name; }
  std::wstring Tunemill() const { return Root() + L"Tunemill.exe"; }
  // The names of the files in a folder below the root.
  std::vector<std::wstring> Files(const std::wstring& folder) const;
  // Stores Tunemill's choices as a user who chose last time: WAVE into "out",
  // new names for existing files, two engines at once.
  bool StoreWaveChoices() const;

 private:
  tvtest::ProgramFolder folder_;
  bool ready_ = false;
};

// A list file as the suite writes it (UTF-16LE, CR LF) in the temp folder.
std::wstring WriteListFile(const std::vector<std::wstring>& paths);

struct TunemillResult {
  bool finished = false;
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::vector<std::string> lines;
};
// Runs `program` with `arguments`, standard output captured; `whileRunning`
// is called every 50 ms with the child's process id.
TunemillResult RunProgram(const std::wstring& program, const std::wstring& arguments,
                          const std::function<void(DWORD)>& whileRunning = nullptr, DWORD safetyMs = 300000);

// The Rendermill processes whose parent is `parent`.
std::vector<DWORD> ChildEngines(DWORD parent);
// Suspends every thread of a process (it freezes as a whole, watchdog
// thread included) and resumes them when it goes, so that a process whose
// end was asked for meanwhile can end.
class clFrozenProcess {
 public:
  clFrozenProcess() = default;
  ~clFrozenProcess() { Thaw(); }
  clFrozenProcess(const clFrozenProcess&) = delete;
  clFrozenProcess& operator=(const clFrozenProcess&) = delete;
  bool Freeze(DWORD processId);
  void Thaw();
  bool Frozen() const { return !threads_.empty(); }

 private:
  std::vector<HANDLE> threads_;
};

// The Tunemill another caller started (the shell object, the batch
// converter), found by its window; whatever a failing test leaves is ended
// with it: the window closed, else the process and its engines ended.
class clStartedTunemill {
 public:
  clStartedTunemill() = default;
  ~clStartedTunemill() { End(); }
  clStartedTunemill(const clStartedTunemill&) = delete;
  clStartedTunemill& operator=(const clStartedTunemill&) = delete;

  // Waits (dispatching this thread's messages) for the visible window.
  bool Find(DWORD limitMs);
  HWND Window() const { return window_; }
  DWORD Id() const { return id_; }
  // Clicks Convert and waits for the summary line; empty when none came.
  std::wstring Convert(DWORD limitMs);
  // Closes the window; true when the process then ended by itself.
  bool Close(DWORD limitMs);
  DWORD ExitCode() const;
  void End();

 private:
  HWND window_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

}  // namespace fetest
