// Whole batches: the real Tunemill.exe (headless) and the real Rendermill.exe
// with the reference WAVE plug-ins in a program folder of their own; Stop
// and frozen engines through the converter in this process.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <thread>

#include "FrontendSupport.h"
#include "TestKnobs.h"
#include "TmCommandText.h"
#include "TmConverter.h"
#include "TmJobQueue.h"
#include "TvRegistry.h"

using namespace fetest;

namespace {

// Looks for an output line that starts with `start` and also contains `part` anywhere. The default
// empty `part` is found at position 0 of every line, so a call with only `start` is a pure prefix
// test. A line shorter than `start` never matches.
bool HasLine(const TunemillResult& r, const std::string& start, const std::string& part = std::string()) {
  for (const std::string& line : r.lines)
    if (line.compare(0, start.size(), start) == 0 && line.find(part) != std::string::npos) return true;
  return false;
}

// Gives the whole captured output. The tests stream it after `<<` so that a failed expectation
// shows everything Tunemill printed.
std::string Dump(const TunemillResult& r) { return r.out; }

// Each test gets a fresh folder. SetUp puts the decoder knobs and the WAVE encoder's stored
// choices back to a known state before any program starts.
class TunemillRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets the decoder's sleep call, sleep time and log to empty. Each test therefore starts with
    // no decoder delay, whatever an earlier test in this file set for its stuck or slow engine.
    for (const wchar_t* knob : {tvknob::kSleepCall, tvknob::kSleepMs, tvknob::kLog}) tvtest::SetKnob(tvknob::kDecoder, knob, L"");
    // The WAVE encoder's stored choices: keep the source's format.
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"SampleFormat", 0);
    // Both values are written as 0 because the batch test compares the data chunk and the first 16
    // bytes of the fmt chunk byte for byte with the source.
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"FormatHeader", 0);
  }

  // n tagged sources in "in"; returns their paths.
  std::vector<std::wstring> MakeSources(int n, unsigned ms) {
    // Source i is written as "song i.wav", `ms` long, with title "Title i" and artist "Artist",
    // and i + 1 as MakeWave's second argument. A failed write is only an EXPECT, so the loop still
    // returns all n paths.
    std::vector<std::wstring> paths;
    for (int i = 0; i < n; ++i) {
      const std::wstring path = folder.In(L"song " + std::to_wstring(i) + L".wav");
      EXPECT_TRUE(WriteFileBytes(path, MakeWave(ms, unsigned(i + 1), "Title " + std::to_string(i), "Artist")));
      paths.push_back(path);
    }
    return paths;
  }

  // Builds the command line with the list path and output folder in quotes, so paths with spaces
  // survive. With engines 2 and more "-stall_ms=3000 -grace_ms=1000", it ends in "-exists=newname
  // -engines=2 -stall_ms=3000 -grace_ms=1000". An empty `more` leaves one trailing space.
  std::wstring Arguments(const std::wstring& list, int engines, const std::wstring& more = std::wstring()) {
    return L"-list_to_conv=\"" + list + L"\" -silent -format=WAVE -outdir=\"" + folder.Root() +
           L"out\" -exists=newname -engines=" + std::to_wstring(engines) + L" " + more;
  }

  clFrontendFolder folder{true};
};

// Runs the same batch once per engine count given at instantiation.
class TunemillBatch : public TunemillRun, public ::testing::WithParamInterface<int> {};

TEST_P(TunemillBatch, ConvertsTwentyFilesBitExactWithTheirTags) {
  ASSERT_TRUE(folder.Ready());
  const std::vector<std::wstring> sources = MakeSources(20, 1000);
  const std::wstring list = WriteListFile(sources);
  const TunemillResult r = RunProgram(folder.Tunemill(), Arguments(list, GetParam()));
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0u) << Dump(r);
  // Tunemill deletes the list file after reading it, so the test must not reuse the list.
  EXPECT_FALSE(FileExists(list)) << "the list is Tunemill's once read";
  EXPECT_TRUE(HasLine(r, "20 files: 20 converted.")) << Dump(r);
  for (int i = 0; i < 20; ++i) {
    const std::wstring name = L"song " + std::to_wstring(i) + L".wav";
    // "OK" is followed by six spaces, making it eight characters wide like "FAILED" plus two
    // spaces. A result line must therefore match this exact padding.
    EXPECT_TRUE(HasLine(r, "OK      " + Narrow(folder.In(name)) + " -> " + Narrow(folder.Out(name)))) << i;
    const std::string source = ReadFileBytes(folder.In(name));
    const std::string out = ReadFileBytes(folder.Out(name));
    ASSERT_FALSE(out.empty()) << i;
    EXPECT_TRUE(WaveChunk(out, "data") == WaveChunk(source, "data")) << "audio of " << i;
    // The first 16 bytes of a PCM fmt chunk hold the format tag, channels, sample rate, byte rate,
    // block align and bits per sample (2+2+4+4+2+2). Comparing only these leaves any extension
    // bytes out.
    EXPECT_EQ(WaveChunk(out, "fmt ").substr(0, 16), WaveChunk(source, "fmt ").substr(0, 16)) << i;
    EXPECT_EQ(InfoField(out, "INAM"), "Title " + std::to_string(i));
    EXPECT_EQ(InfoField(out, "IART"), "Artist");
  }
  // Exactly 20 files: no extra copy was made under a new name, and no temporary output is left.
  EXPECT_EQ(folder.Files(L"out").size(), 20u);
}

// One engine and four engines must give the same 20 results.
INSTANTIATE_TEST_SUITE_P(Engines, TunemillBatch, ::testing::Values(1, 4));

TEST_F(TunemillRun, ABadSourceFailsWithItsErrorLineWhileTheOthersFinish) {
  ASSERT_TRUE(folder.Ready());
  std::vector<std::wstring> sources = MakeSources(4, 500);
  const std::wstring bad = folder.In(L"broken.wav");
  // A file whose content is not a readable WAVE. It must fail without taking the other files down
  // with it.
  ASSERT_TRUE(WriteFileBytes(bad, "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk"));
  // Placed third of five, so good files come both before and after it in the list.
  sources.insert(sources.begin() + 2, bad);
  const TunemillResult r = RunProgram(folder.Tunemill(), Arguments(WriteListFile(sources), 2));
  ASSERT_TRUE(r.finished);
  // Exit code 1 means the batch ran but at least one file failed.
  EXPECT_EQ(r.exitCode, 1u) << Dump(r);
  EXPECT_TRUE(HasLine(r, "FAILED  " + Narrow(bad) + ": Error")) << Dump(r);
  EXPECT_TRUE(HasLine(r, "5 files: 4 converted, 1 failed.")) << Dump(r);
  EXPECT_FALSE(FileExists(folder.Out(L"broken.wav")));
  // Only the four good sources produced output.
  EXPECT_EQ(folder.Files(L"out").size(), 4u);
}

TEST_F(TunemillRun, AnEngineStuckInItsDecoderIsEndedAndReported) {
  ASSERT_TRUE(folder.Ready());
  std::vector<std::wstring> sources = MakeSources(1, 500);
  const std::wstring stuck = folder.In(L"stuck.tvt");
  // The decoder sleep set below makes this source's DecodeBlock call last 600000 ms, far beyond
  // the 3000 ms stall limit passed on the command line.
  ASSERT_TRUE(WriteFileBytes(stuck, "TVTEST ms=5000\n"));
  sources.push_back(stuck);
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepCall, L"DecodeBlock");
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepMs, L"600000");
  // The callback below records Tunemill's process id, so its child engines can still be looked up
  // after it has ended.
  DWORD tunemill = 0;
  const TunemillResult r = RunProgram(folder.Tunemill(), Arguments(WriteListFile(sources), 2,
                                      L"-stall_ms=3000 -grace_ms=1000"),
                                      [&](DWORD id) { tunemill = id; }, 120000);
  ASSERT_TRUE(r.finished) << Dump(r);
  EXPECT_EQ(r.exitCode, 1u) << Dump(r);
  // The stuck file's FAILED line must carry the stall message, and the other file must still
  // report OK.
  EXPECT_TRUE(HasLine(r, "FAILED  " + Narrow(stuck), "made no progress")) << Dump(r);
  EXPECT_TRUE(HasLine(r, "OK      " + Narrow(sources[0]))) << Dump(r);
  // No engine process is left under Tunemill's id once it has exited.
  EXPECT_TRUE(ChildEngines(tunemill).empty()) << "the stuck engine was ended";
  EXPECT_FALSE(FileExists(folder.Out(L"stuck.wav")));
}

TEST_F(TunemillRun, AnEngineWhoseWatchdogFallsSilentIsEndedAndReported) {
  ASSERT_TRUE(folder.Ready());
  // A slow engine (each block takes 200 ms), frozen as a whole once it runs.
  const std::vector<std::wstring> sources = {folder.In(L"slow.tvt")};
  // A 10-second source in 100 ms blocks. With the 200 ms decoder sleep, the engine runs well past
  // the 1500 ms freeze point below.
  ASSERT_TRUE(WriteFileBytes(sources[0], "TVTEST ms=10000 block_ms=100\n"));
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepCall, L"DecodeBlock");
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepMs, L"200");
  // Freeze and Thaw act on the process passed to Freeze.
  clFrozenProcess engine;
  bool frozen = false;
  DWORD tunemill = 0;
  // An engine is frozen only once it has run for a while: frozen while Wine
  // still starts it, it would hold its parent inside CreateProcess, which no
  // front end can be asked to survive.
  std::map<DWORD, DWORD> firstSeen;
  const TunemillResult r = RunProgram(
      folder.Tunemill(), Arguments(WriteListFile(sources), 1, L"-watchdog_ms=2000 -grace_ms=1000"),
      [&](DWORD id) {
        tunemill = id;
        // After one freeze succeeds, the callback only keeps recording Tunemill's id.
        if (frozen) return;
        for (DWORD child : ChildEngines(id)) {
          const DWORD seen = firstSeen.emplace(child, GetTickCount()).first->second;
          // The unsigned subtraction of ticks stays correct across a GetTickCount wrap. The `||
          // frozen` keeps `frozen` true once any call has succeeded.
          if (GetTickCount() - seen >= 1500) frozen = engine.Freeze(child) || frozen;
        }
      },
      120000);
  // Thaw is called before the ASSERTs below, so a failing assertion cannot return with a process
  // still frozen.
  engine.Thaw();  // an engine Wine could not end while frozen ends now
  ASSERT_TRUE(frozen) << "no engine to freeze";
  ASSERT_TRUE(r.finished) << Dump(r);
  EXPECT_EQ(r.exitCode, 1u) << Dump(r);
  // The FAILED line must name the watchdog, not a stall.
  EXPECT_TRUE(HasLine(r, "FAILED  " + Narrow(sources[0]), "watchdog")) << Dump(r);
  EXPECT_TRUE(ChildEngines(tunemill).empty());
  // The output folder is empty: the frozen run left no destination and no temporary file.
  EXPECT_TRUE(folder.Files(L"out").empty()) << "no half-written destination";
}

TEST_F(TunemillRun, AByteCounterLockedForeverNeverBlocksTheFrontEnd) {
  ASSERT_TRUE(folder.Ready());
  // Another thread takes the counter's mutex before the engine starts and
  // keeps it, as an engine frozen while writing the counter would: the
  // engine stands still at its first block, and the front end must go on
  // polling, find it stalled and end it.
  const std::vector<std::wstring> sources = MakeSources(1, 2000);
  // Built from this process's id, because the converter runs here, with 0 as the second argument.
  const std::wstring counter = tunemill::ObjectNamesFor(GetCurrentProcessId(), 0).byteCounter;
  // The holder thread takes the mutex under this name, prefixed with "SMutex_".
  const std::string mutexName = "SMutex_" + Narrow(counter);
  // Both events are manual-reset and start unsignalled. `taken` reports that the mutex is owned;
  // `release` lets the holder go.
  HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    // A Win32 mutex can be released only by the thread that owns it. The same thread therefore
    // creates the mutex as its initial owner, waits, and then releases it.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, mutexName.c_str());
    SetEvent(taken);
    WaitForSingleObject(release, INFINITE);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  });
  // The converter starts only once the mutex is held, so the engine cannot take it first.
  WaitForSingleObject(taken, INFINITE);

  tunemill::BatchChoice choice;
  choice.folder = folder.Root() + L"out";
  choice.extension = L".wav";
  tunemill::ConverterSettings settings;
  settings.engine = folder.Root() + L"Rendermill.exe";
  settings.codec = L"WAVE";
  settings.limits.stallMs = 2000;
  settings.limits.graceMs = 1000;
  tunemill::clConverter converter;
  // The first lambda tells PlanJobs whether a path exists. The second gives every file a size of
  // 1.
  converter.Begin(tunemill::PlanJobs(sources, choice, [](const std::wstring& p) { return FileExists(p); },
                                     [](const std::wstring&) { return uint64_t(1); }),
                  settings);
  const DWORD begun = GetTickCount();
  while (!converter.Poll() && GetTickCount() - begun < 60000) Sleep(20);
  // `release` is signalled before the join. Without it, the holder would wait forever and the join
  // would never return.
  SetEvent(release);
  holder.join();
  CloseHandle(taken);
  CloseHandle(release);
  ASSERT_TRUE(converter.Finished());
  const tunemill::Job& job = converter.Queue().Jobs()[0];
  EXPECT_EQ(job.state, tunemill::JobState::Failed);
  ASSERT_FALSE(job.errors.empty());
  // The last error of the single job must be the stall message.
  EXPECT_NE(job.errors.back().find(L"made no progress"), std::wstring::npos) << Narrow(job.errors.back());
  EXPECT_TRUE(folder.Files(L"out").empty());
}

TEST_F(TunemillRun, StopLeavesEveryDestinationCompleteOrAbsent) {
  ASSERT_TRUE(folder.Ready());
  // Five minutes each: with the engine's 1 MB blocks a one-minute file can be
  // converted before the first poll sees its bytes, and the stop must land
  // in the middle of a run.
  const std::vector<std::wstring> sources = MakeSources(6, 300000);
  // Two destinations exist already: replaced ones keep their old content
  // unless the new file is complete.
  const std::string old = "old content";
  ASSERT_TRUE(WriteFileBytes(folder.Out(L"song 0.wav"), old));
  ASSERT_TRUE(WriteFileBytes(folder.Out(L"song 1.wav"), old));

  tunemill::BatchChoice choice;
  choice.folder = folder.Root() + L"out";
  choice.extension = L".wav";
  // Replace makes songs 0 and 1 overwrite their existing destinations, so the test can see whether
  // an unfinished run left them untouched.
  choice.policy = tunemill::ExistsPolicy::Replace;
  tunemill::ConverterSettings settings;
  settings.engine = folder.Root() + L"Rendermill.exe";
  settings.codec = L"WAVE";
  settings.engines = 2;
  settings.limits.graceMs = 5000;
  tunemill::clConverter converter;
  converter.Begin(tunemill::PlanJobs(sources, choice, [](const std::wstring& p) { return FileExists(p); },
                                     [](const std::wstring&) { return uint64_t(1); }),
                  settings);
  bool stopped = false;
  const DWORD begun = GetTickCount();
  // Stop is called once, on the first poll that finds a running job with bytes > 0, which means a
  // conversion is in progress.
  while (!converter.Poll() && GetTickCount() - begun < 120000) {
    if (!stopped) {
      for (int job : converter.RunningJobs()) {
        if (converter.Queue().Jobs()[size_t(job)].bytes > 0) stopped = true;
      }
      if (stopped) converter.Stop();
    }
    Sleep(20);
  }
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(converter.Finished());
  const tunemill::JobCounts counts = converter.Queue().Counts();
  EXPECT_GE(counts.stopped, 4) << "waiting jobs never start";
  // The check relies on Jobs()[i] belonging to sources[i], the order the sources were planned in.
  for (size_t i = 0; i < sources.size(); ++i) {
    const tunemill::Job& job = converter.Queue().Jobs()[i];
    const std::wstring out = folder.Out(L"song " + std::to_wstring(i) + L".wav");
    const std::string bytes = ReadFileBytes(out);
    // For each job: a Done job holds the source's audio, an unfinished replace keeps "old
    // content", and any other unfinished job has no destination.
    if (job.state == tunemill::JobState::Done) {
      EXPECT_TRUE(WaveChunk(bytes, "data") == WaveChunk(ReadFileBytes(sources[i]), "data")) << i;
    } else if (i < 2) {
      EXPECT_EQ(bytes, old) << "a replaced file stays as it was: " << i;
    } else {
      EXPECT_FALSE(FileExists(out)) << "no half-written destination: " << i;
    }
  }
  // No name containing ".tmp" is left in the output folder after a stop.
  for (const std::wstring& name : folder.Files(L"out"))
    EXPECT_EQ(name.find(L".tmp"), std::wstring::npos) << Narrow(name);
}

TEST_F(TunemillRun, ListFileProblemsAreToldNeverCrash) {
  ASSERT_TRUE(folder.Ready());
  struct Case {
    const char* what;
    std::string bytes;  // written to a list file unless `missing`
    bool missing;
    const char* says;
  };
  // Each case gives a list file problem and a part of the message Tunemill must print for it. The
  // odd-size case writes 9 bytes with their embedded nulls, which the explicit length keeps.
  const Case cases[] = {
      {"missing", "", true, "does not exist"},
      {"empty", "", false, "is empty"},
      {"8-bit text", "C:\\a.wav\r\n", false, "is not a full path"},
      {"odd size", std::string("C\0:\0\\\0a\0x", 9), false, "odd number of bytes"},
  };
  for (const Case& c : cases) {
    // Every case uses the same path and deletes it first, so the missing case really has no file.
    const std::wstring list = folder.Root() + L"list.tmp";
    DeleteFileW(list.c_str());
    if (!c.missing) {
      ASSERT_TRUE(WriteFileBytes(list, c.bytes));
    }
    const TunemillResult r = RunProgram(folder.Tunemill(), L"-silent -list_to_conv=\"" + list + L"\"");
    ASSERT_TRUE(r.finished) << c.what;
    // Exit code 2 is what each list file problem gives, and the list is gone afterwards in every
    // case.
    EXPECT_EQ(r.exitCode, 2u) << c.what;
    EXPECT_TRUE(HasLine(r, "Tunemill: ", c.says)) << c.what << ": " << Dump(r);
    EXPECT_FALSE(FileExists(list)) << c.what;
  }
  // With no list argument at all, Tunemill also exits with 2 and prints "No files to convert".
  const TunemillResult none = RunProgram(folder.Tunemill(), L"-silent");
  EXPECT_EQ(none.exitCode, 2u);
  EXPECT_TRUE(HasLine(none, "Tunemill: No files to convert")) << Dump(none);
}

TEST_F(TunemillRun, BothCallersListFilesWork) {
  ASSERT_TRUE(folder.Ready());
  // The shell starts Tunemill and leaves the list to it; the batch converter
  // waits for it to end and then deletes the list itself, which finds it gone.
  const std::vector<std::wstring> sources = MakeSources(2, 300);
  const std::wstring shellList = WriteListFile({sources[0]});
  const TunemillResult shell = RunProgram(folder.Tunemill(), Arguments(shellList, 1));
  EXPECT_EQ(shell.exitCode, 0u) << Dump(shell);
  EXPECT_FALSE(FileExists(shellList));

  const std::wstring selectorList = WriteListFile({sources[1]});
  const TunemillResult selector = RunProgram(folder.Tunemill(), Arguments(selectorList, 1));
  EXPECT_EQ(selector.exitCode, 0u) << Dump(selector);
  // The second caller's own delete must fail because Tunemill already removed the list.
  // GetLastError has to be read right after DeleteFileW, before another call can change it.
  EXPECT_FALSE(DeleteFileW(selectorList.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(FileExists(folder.Out(L"song 0.wav")));
  EXPECT_TRUE(FileExists(folder.Out(L"song 1.wav")));
}

}  // namespace
