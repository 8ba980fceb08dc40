// Rendermill's memory against the length of its source: converts generated
// audio of 1 and of 30 minutes with the test plug-ins (plain, and through a
// non-live effect that renders the whole stream to its temporary file) and
// prints the engine's peak working set for each. A conversion streams, so the
// figures should not grow with the length.
//
// Usage: engine_memory.exe <bin folder of a 64-bit build>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "ChildProcess.h"
#include "FileBytes.h"
#include "ProgramFolder.h"

namespace {

struct Outcome {
  bool ran = false;
  SIZE_T peakWorkingSet = 0;
  SIZE_T peakPrivate = 0;
  DWORD elapsedMs = 0;
  std::string errors;
};

Outcome RunEngine(const std::wstring& program, const std::wstring& arguments) {
  Outcome outcome;
  tvtest::ChildOptions options;
  options.program = program;
  options.arguments = arguments;
  options.safetyLimitMs = 3600000;  // a 30-minute source takes a while under Wine
  // Sampled while the engine runs as well: not every system keeps a
  // finished process's counters.
  options.sample = [&outcome](HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return;
    const SIZE_T workingSet =
        counters.PeakWorkingSetSize > counters.WorkingSetSize ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
    const SIZE_T privateBytes =
        counters.PeakPagefileUsage > counters.PagefileUsage ? counters.PeakPagefileUsage : counters.PagefileUsage;
    if (workingSet > outcome.peakWorkingSet) outcome.peakWorkingSet = workingSet;
    if (privateBytes > outcome.peakPrivate) outcome.peakPrivate = privateBytes;
    outcome.ran = true;
  };
  const tvtest::ChildResult run = tvtest::RunChild(options);
  outcome.elapsedMs = run.elapsedMs;
  outcome.errors = run.err;
  if (!run.finished) outcome.errors += "(ended after the safety limit)";
  return outcome;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: engine_memory.exe <bin folder>\n");
    return 2;
  }
  SetEnvironmentVariableW(L"TV_BIN_DIR", argv[1]);
  tvtest::ProgramFolder folder(L"tv_engine_memory");
  const std::wstring root = folder.Path();
  const std::wstring program = root + L"Rendermill.exe";
  if (!folder.AddFromBin(L"Rendermill.exe", L"Rendermill.exe") || !folder.AddTestPlugins()) {
    std::printf("cannot lay out the program folder from %ls (build Rendermill and tvtest_plugins first)\n", argv[1]);
    return 1;
  }

  struct Case {
    const char* label;
    int minutes;
    const wchar_t* effects;
  } cases[] = {
      {"plain", 1, L""},
      {"plain", 30, L""},
      {"non-live effect", 1, L" -dspeffect1=\"tvtest_dsp=live=0 xor=5\""},
      {"non-live effect", 30, L" -dspeffect1=\"tvtest_dsp=live=0 xor=5\""},
  };
  std::printf("Rendermill peak working set (44.1 kHz 16-bit stereo, test plug-ins)\n");
  std::printf("%-16s %8s %14s %16s %16s %10s\n", "chain", "minutes", "output bytes", "peak working KB",
              "peak private KB", "seconds");
  int status = 0;
  for (const Case& c : cases) {
    const std::wstring source = root + L"source" + std::to_wstring(c.minutes) + L".tvt";
    const std::wstring output = root + L"out.tvo";
    tvtest::WriteFileBytes(source, "TVTEST rate=44100 channels=2 bits=16 block_ms=100 ms=" +
                          std::to_string(c.minutes * 60000LL) + "\r\n");
    DeleteFileW(output.c_str());
    const Outcome outcome = RunEngine(program, L"-silent -infile=\"" + source + L"\" -outfile=\"" + output +
                                                   L"\" -convert_to=tvtest" + c.effects);
    const unsigned long long bytes = tvtest::FileSize(output);
    if (!outcome.ran || !outcome.errors.empty()) status = 1;
    std::printf("%-16s %8d %14llu %16llu %16llu %10.1f%s%s\n", c.label, c.minutes, bytes,
                (unsigned long long)(outcome.peakWorkingSet / 1024), (unsigned long long)(outcome.peakPrivate / 1024),
                outcome.elapsedMs / 1000.0,
                outcome.errors.empty() ? "" : "  errors: ", outcome.errors.c_str());
    DeleteFileW(output.c_str());
    DeleteFileW(source.c_str());
  }
  return status;
}
