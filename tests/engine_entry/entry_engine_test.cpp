// TvRendermill inside the test process, with its surroundings replaced: the
// command text, the standard handles and the start-up boxes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FileBytes.h"
#include "TempFolder.h"
#include "TvRendermill.h"

using namespace tvtest;

namespace {

// Subclass of TvRendermill that swaps the engine's surroundings for test doubles. The command text
// comes from the constructor, standard output and error go into two pipes owned here, start-up
// boxes are recorded in `boxes`, the debug trace handle is whatever `traceFile` holds, and the
// conversion only sets `conversionReached`. Run executes on the test's own thread, and the pipes
// are read with Drain only after it returns.
class TestEngine : public TvRendermill {
 public:
  explicit TestEngine(std::wstring commandText) : commandText_(std::move(commandText)) {
    // The handles are not inheritable. Each pipe asks for a megabyte of buffer because nothing
    // reads while Run writes on the same thread, so its output has to fit in the pipe.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, FALSE};
    CreatePipe(&outRead_, &outWrite_, &sa, 1 << 20);
    CreatePipe(&errRead_, &errWrite_, &sa, 1 << 20);
  }
  ~TestEngine() override {
    for (HANDLE h : {outRead_, outWrite_, errRead_, errWrite_}) CloseHandle(h);
  }

  // Caption and text of each start-up box, in the order they were shown, instead of real message
  // boxes.
  std::vector<std::pair<std::wstring, std::wstring>> boxes;
  bool conversionReached = false;
  // When non-null, this is returned as standard output instead of the pipe. A test sets
  // INVALID_HANDLE_VALUE here to make start-up fail.
  HANDLE standardOutput = nullptr;  // set to replace the pipe
  // Returned by StartDebugTrace; nullptr means the run writes no trace.
  HANDLE traceFile = nullptr;

  // Reads only what is already in the chosen pipe (error side when true). It peeks before each
  // read because ReadFile on an empty pipe whose write end is still open would block. It returns
  // "" when nothing was written.
  std::string Drain(bool errorSide) {
    HANDLE read = errorSide ? errRead_ : outRead_;
    std::string bytes;
    DWORD available = 0;
    while (PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr) && available) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      ReadFile(read, &chunk[0], available, &got, nullptr);
      // Only the bytes actually read are kept, in case ReadFile returned fewer than were peeked.
      bytes.append(chunk, 0, got);
    }
    return bytes;
  }

 protected:
  std::wstring ProgramCommandText() const override { return commandText_; }
  HANDLE FetchStandardOutput() const override { return standardOutput ? standardOutput : outWrite_; }
  HANDLE FetchStandardError() const override { return errWrite_; }
  void ShowStartupMessage(const std::wstring& text, const std::wstring& caption) override {
    boxes.emplace_back(caption, text);
  }
  // The switch is left to its own tests; a test may hand in a trace file.
  HANDLE StartDebugTrace() override { return traceFile; }
  // The conversion is not under test here; only reaching it is.
  void RunConversion() override { conversionReached = true; }

 private:
  std::wstring commandText_;
  HANDLE outRead_ = nullptr, outWrite_ = nullptr, errRead_ = nullptr, errWrite_ = nullptr;
};

// Quoted program path with a space and a dash inside, plus a trailing space so options can be
// appended directly.
const wchar_t kProgram[] = L"\"C:\\Program Files\\Tv-Suite\\Rendermill.exe\" ";

// Kernel object names built from the process id and tick count, so repeated or parallel runs do
// not collide; for example "tv_entry_quit_1234_98765".
std::wstring UniqueName(const char* what) {
  return L"tv_entry_" + std::wstring(what, what + strlen(what)) + L"_" +
         std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
}

TEST(EngineEntry, ParsedOptionsFillTheFields) {
  // `{qt}` in an effect's value becomes a quote, and the quoted "-42" is a value, not an option.
  // `-V 2` takes a separate value that comes back requoted as `-V="2"`.
  TestEngine engine(std::wstring(kProgram) +
                    L"-infile \"-\" -outfile=\"D:\\out dir\\b.mp3\" -Convert_To=lame -NOIDTAG "
                    L"-batchid=\"-42\" -dspeffect1=\"Echo=delay={qt}5{qt}\" -dspeffect2=Gain=2 "
                    L"-dspeffect3=bare -dspeffect5=Lost=1 -V 2 -cbr");
  engine.Run();
  EXPECT_TRUE(engine.conversionReached);
  EXPECT_TRUE(engine.boxes.empty());
  EXPECT_EQ(engine.CodecName(), L"lame");
  EXPECT_EQ(engine.SourcePath(), L"-");
  EXPECT_TRUE(engine.IsStandardInputSource());
  EXPECT_EQ(engine.DestinationPath(), L"D:\\out dir\\b.mp3");
  EXPECT_FALSE(engine.WritesTags());
  EXPECT_FALSE(engine.IsSilent());
  EXPECT_FALSE(engine.IsCommandFileMode());
  EXPECT_EQ(engine.BatchId(), -42);
  // Of the three engine-side effect options, `bare` gives no effect, so two remain.
  ASSERT_EQ(engine.DspEffects().size(), 2u);
  EXPECT_EQ(engine.DspEffects()[0].name, L"Echo");
  EXPECT_EQ(engine.DspEffects()[0].settings, L"delay=\"5\"");
  EXPECT_TRUE(engine.DspEffects()[0].active);
  EXPECT_FALSE(engine.DspEffects()[0].live);
  EXPECT_EQ(engine.DspEffects()[1].name, L"Gain");
  // dspeffect1..3 were the engine's (the third made no effect); the fifth,
  // after a gap, goes to the encoder.
  EXPECT_EQ(engine.StripRendermillCmds(), L" -dspeffect5=\"Lost=1\" -V=\"2\" -cbr");
  EXPECT_EQ(engine.Drain(true), "");
}

TEST(EngineEntry, DefaultsWithoutOptionalOptions) {
  TestEngine engine(std::wstring(kProgram) + L"-infile=a.wav -outfile=b.mp3 -convert_to=lame");
  engine.Run();
  EXPECT_TRUE(engine.conversionReached);
  EXPECT_FALSE(engine.IsStandardInputSource());
  EXPECT_TRUE(engine.WritesTags());
  EXPECT_FALSE(engine.IsSilent());
  EXPECT_EQ(engine.BatchId(), 0);
  EXPECT_EQ(engine.QuitEventName(), L"");
  EXPECT_FALSE(engine.QuitEvent().IsSignalled());
  EXPECT_EQ(engine.QuitEvent().Handle(), nullptr);
  EXPECT_EQ(engine.WatchdogEvent().Handle(), nullptr);
  EXPECT_FALSE(engine.SharedByteCounter().IsOpen());
  EXPECT_TRUE(engine.DspEffects().empty());
  EXPECT_EQ(engine.StripRendermillCmds(), L"");
}

TEST(EngineEntry, SilentOptionSetsSilent) {
  TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -Silent");
  engine.Run();
  EXPECT_TRUE(engine.IsSilent());
}

// The quit event may already exist and be opened by the engine. The watchdog event and the byte
// counter are created from their option values.
TEST(EngineEntry, NamedObjectsAreCreatedOrOpenedFromTheirOptions) {
  const std::wstring quit = UniqueName("quit"), watchdog = UniqueName("dog"),
                     counter = UniqueName("bytes");
  // The front end may have made the quit event already: the engine opens it.
  HANDLE frontEndQuit = CreateEventW(nullptr, TRUE, FALSE, quit.c_str());
  ASSERT_NE(frontEndQuit, nullptr);
  TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -evtquit=" +
                    quit + L" -evtwatchdog=\"" + watchdog + L"\" -shrbytesencoded=" + counter);
  engine.Run();
  EXPECT_EQ(engine.QuitEventName(), quit);
  EXPECT_FALSE(engine.QuitEvent().IsSignalled());
  SetEvent(frontEndQuit);
  // Signalled through the front end's handle and seen through the engine's, so both name the same
  // event.
  EXPECT_TRUE(engine.QuitEvent().IsSignalled());

  HANDLE dog = OpenEventW(SYNCHRONIZE, FALSE, watchdog.c_str());
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(WaitForSingleObject(dog, 0), DWORD(WAIT_TIMEOUT));  // created non-signalled
  EXPECT_TRUE(engine.WatchdogEvent().Set());
  EXPECT_EQ(WaitForSingleObject(dog, 0), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(engine.WatchdogEvent().Reset());
  // Manual reset: the event was still set until Reset cleared it.
  EXPECT_EQ(WaitForSingleObject(dog, 0), DWORD(WAIT_TIMEOUT));  // manual reset: stays until reset
  CloseHandle(dog);

  ASSERT_TRUE(engine.SharedByteCounter().IsOpen());
  EXPECT_EQ(engine.SharedByteCounter().Size(), 8u);
  // The engine's mapping is found under the prefix "NSharedData_" followed by the option's value.
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, (L"NSharedData_" + counter).c_str());
  ASSERT_NE(mapping, nullptr);
  // Every byte differs, so a partial or reordered write of the 8 bytes would fail the comparison.
  const unsigned long long total = 0x0123456789ABCDEFull;
  EXPECT_TRUE(engine.SharedByteCounter().Write(&total));
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 8);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(*static_cast<unsigned long long*>(view), total);
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  CloseHandle(frontEndQuit);
}

// `-processor` is 1-based: "1" pins to mask 1, "2" to mask 2, "3" to mask 4. The values "0", a
// negative number and text all fall back to mask 1. Cases 2 and 3 are added only if the process
// may run on those processors.
TEST(EngineEntry, ProcessorOptionPinsTheMainThread) {
  DWORD_PTR processMask = 0, systemMask = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
  struct Case {
    const wchar_t* value;
    DWORD_PTR mask;
  };
  std::vector<Case> cases = {{L"1", 1}, {L"0", 1}, {L"\"-3\"", 1}, {L"x", 1}};
  if (processMask & 2) cases.push_back({L"2", 2});
  if (processMask & 4) cases.push_back({L"3", 4});
  for (const Case& c : cases) {
    // Widened again before each run, so the next SetThreadAffinityMask returns only what the
    // engine set.
    SetThreadAffinityMask(GetCurrentThread(), processMask);
    {
      TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -processor=" +
                        c.value);
      engine.Run();
    }
    // Setting the mask back returns the one the engine set.
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), processMask), c.mask) << c.value;
  }
  // A processor beyond the mask's width leaves the affinity as it was.
  SetThreadAffinityMask(GetCurrentThread(), processMask);
  {
    TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -processor=999");
    engine.Run();
  }
  // Getting back the whole process mask shows the engine left the affinity untouched for 999.
  EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), processMask), processMask);
}

TEST(EngineEntry, StartupFailuresShowTheirBoxesOnly) {
  {
    TestEngine engine(std::wstring(kProgram) + L"-infile=a");
    // An unusable standard output shows the "Console Error" box and ends the run before parsing,
    // so nothing reaches standard error either.
    engine.standardOutput = INVALID_HANDLE_VALUE;
    engine.Run();
    ASSERT_EQ(engine.boxes.size(), 1u);
    EXPECT_EQ(engine.boxes[0].first, L"Console Error");
    EXPECT_EQ(engine.boxes[0].second, L"GetStdHandle");
    EXPECT_FALSE(engine.conversionReached);
    EXPECT_EQ(engine.Drain(true), "");
  }
  {
    // An unreadable command file gives one box, keeps command-file mode off, and writes to neither
    // stream.
    TestEngine engine(std::wstring(kProgram) + L"-tvcmd=\"C:\\no\\such\\file.tvcmd\" -infile=a "
                                               L"-outfile=b -convert_to=c");
    engine.Run();
    ASSERT_EQ(engine.boxes.size(), 1u);
    EXPECT_EQ(engine.boxes[0].first, L"Rendermill");
    EXPECT_EQ(engine.boxes[0].second, L"Error reading Tv Command File.");
    EXPECT_FALSE(engine.conversionReached);
    EXPECT_FALSE(engine.IsCommandFileMode());
    EXPECT_EQ(engine.Drain(false), "");
    EXPECT_EQ(engine.Drain(true), "");
  }
}

TEST(EngineEntry, ParseFailureFlushesTheErrorAndSetsTheErrorFlag) {
  TestEngine engine(std::wstring(kProgram) + L"-outfile=b");
  engine.Run();
  EXPECT_FALSE(engine.conversionReached);
  // The parse error sets ErrorFlag to 1 and goes to standard error only.
  EXPECT_EQ(engine.ErrorFlag(), 1);
  EXPECT_EQ(engine.Drain(true), "Error no encoder specified.  [TvRendermill::ParseCommandLine]\r\n");
  EXPECT_EQ(engine.Drain(false), "");
}

TEST(EngineEntry, ProgramPathWithDashesIsNeverAnOption) {
  // The unquoted path has a dash inside "Tv-Suite" but yields no options, so the usage line goes
  // to standard output.
  TestEngine engine(L"C:\\Tv-Suite\\Rendermill.exe");
  engine.Run();
  EXPECT_EQ(engine.OptionCount(), 0u);
  EXPECT_EQ(engine.Drain(false),
            "Usage: Rendermill.exe -infile=\"filename\" -outfile=\"filename\" "
            "-convert_to=\"codec\" [codec compression CLI]\r\n");
}

// A value of 1,048,576 characters must pass through whole, and the option after it must still be
// seen and requoted.
TEST(EngineEntry, AMegabyteOptionValueReachesTheEncoderWhole) {
  const std::wstring value(1 << 20, L'q');
  TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -preset=\"" +
                    value + L"\" -last=1");
  engine.Run();
  EXPECT_TRUE(engine.conversionReached);
  EXPECT_EQ(engine.StripRendermillCmds(), L" -preset=\"" + value + L"\" -last=\"1\"");
}

// The trace of a run, read back as text.
class TracedRun {
 public:
  // Clears the trace state left by earlier runs, then creates (or truncates) the trace file for
  // this run.
  TracedRun() {
    tv::ResetTraceState();
    // Read and write sharing lets Text read the file back while the handle is still open.
    file_ = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~TracedRun() { CloseHandle(file_); }
  HANDLE File() const { return file_; }
  // Decodes UTF-16LE by hand, low byte first: bytes 'S',0 become L'S'. A trailing odd byte is
  // dropped by the halving.
  std::wstring Text() const {
    const std::string bytes = ReadFileBytes(path_);
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = wchar_t((unsigned char)bytes[2 * i] | ((unsigned char)bytes[2 * i + 1] << 8));
    return text;
  }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  // Declared after folder_ so the folder exists when the path is built; members initialize in
  // declaration order.
  std::wstring path_ = folder_.File(L"trace.txt");
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

TEST(EngineTrace, ASuccessfulParseTracesSplittingProcessorAndCodecLine) {
  TracedRun trace;
  TestEngine engine(std::wstring(kProgram) + L"-infile=a -outfile=b -convert_to=c -processor=1 -V 2");
  engine.traceFile = trace.File();
  engine.Run();
  // Called outside Run so its entry/exit block and the encoder line appear in the trace after the
  // processor line.
  engine.StripRendermillCmds();
  EXPECT_EQ(trace.Text(),
            L"Splitting Command Line:Done\r\n"
            L"Allying to Processor 1\r\n"
            L"->->  [TvRendermill::StripRendermillCmds]\r\n"
            L"  Encoder Cmd Line:  -V=\"2\"\r\n"
            L"<-<-  [TvRendermill::StripRendermillCmds]\r\n");
}

// A missing or empty command file is named only in the trace, inside ReadTvCommandFile's
// enter/leave lines. The streams stay empty and one box is shown.
TEST(EngineTrace, CommandFileFailuresAreToldToTheTraceOnly) {
  struct Case {
    const char* what;
    std::string bytes;  // empty with `create` false: no file at all
    bool create;
    const wchar_t* traced;
  };
  const Case cases[] = {
      {"missing", "", false, L"Error opening TvCmd File."},
      {"empty", "", true, L"Error TvCmd File is Empty."},
  };
  for (const Case& c : cases) {
    TracedRun trace;
    const std::wstring commandFile = trace.Folder().File(L"cmd.tvcmd");
    // The "missing" case writes no file, so opening it fails.
    if (c.create) {
      ASSERT_TRUE(WriteFileBytes(commandFile, c.bytes));
    }
    TestEngine engine(std::wstring(kProgram) + L"-tvcmd=\"" + commandFile + L"\"");
    engine.traceFile = trace.File();
    engine.Run();
    EXPECT_EQ(trace.Text(), std::wstring(L"Splitting Command Line:Done\r\n"
                                         L"->->  [TvRendermill::ReadTvCommandFile]\r\n  ") +
                                c.traced + L"\r\n<-<-  [TvRendermill::ReadTvCommandFile]\r\n")
        << c.what;
    EXPECT_EQ(engine.Drain(true), "") << c.what;
    EXPECT_EQ(engine.Drain(false), "") << c.what;
    ASSERT_EQ(engine.boxes.size(), 1u) << c.what;
  }
}

// With the encoder and input given, the first missing option is the output file. It is traced with
// the "*** Error: " prefix and its method tag.
TEST(EngineTrace, ErrorsReachTheTraceWithTheirPrefix) {
  TracedRun trace;
  TestEngine engine(std::wstring(kProgram) + L"-convert_to=c -infile=a");
  engine.traceFile = trace.File();
  engine.Run();
  EXPECT_EQ(trace.Text(),
            L"Splitting Command Line:Done\r\n"
            L"*** Error: Error no ouput file specified  [TvRendermill::ParseCommandLine]\r\n");
}

}  // namespace
