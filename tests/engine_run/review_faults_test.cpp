// Whole conversions around the temporary output and plug-in faults: where the
// encoder writes while an existing destination waits, files of the user's
// that look like temporary outputs, raw pass-through encoders that write
// where they are told, blocks without data pointer, and a plug-in fault after
// which the heap cannot serve the engine any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunSupport.h"

using namespace runtest;
using namespace tvtest;

namespace {

// 1000 ms of 16-bit stereo at 1000 Hz: 4000 bytes in four blocks of 1000.
const char kShortSource[] = "TVTEST rate=1000 channels=2 bits=16 ms=1000 block_ms=250";
const size_t kShortBytes = 4000;
const char kOldBytes[] = "the destination as it was before the run";
const char kUsersBytes[] = "a file of the user's that only looks like a temporary output";

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

class ReviewFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearKnobs();
    ASSERT_TRUE(folder_.Ready());
    folder_.SetLogKnobs();
    source_ = folder_.MakeSource(L"a.tvt", kShortSource);
    destination_ = folder_.Work(L"out.tvo");
  }
  void TearDown() override { ClearKnobs(); }

  ChildResult Run(const std::wstring& extra = L"") {
    ChildOptions options;
    options.program = folder_.Program();
    options.arguments =
        L"-infile=" + Quoted(source_) + L" -outfile=" + Quoted(destination_) + L" -convert_to=tvtest" + extra;
    ChildResult r = RunChild(options);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished) << "Rendermill hung and was ended";
    EXPECT_EQ(r.exitCode, 0u);
    return r;
  }
  // The path the encoder was given to write, from its BeginConversion line.
  std::string OutputPathOfLastRun() const {
    const std::vector<std::string> log = folder_.LogLines();
    int at = -1;
    for (int i = FindLine(log, "tvtest_enc BeginConversion"); i != -1;
         i = FindLine(log, "tvtest_enc BeginConversion", size_t(i) + 1))
      at = i;
    if (at == -1) return std::string();
    const std::string& line = log[size_t(at)];
    const size_t from = line.find(" output=") + 8;
    return line.substr(from, line.find(" cmd=", from) - from);
  }

  clProgramFolder folder_;
  std::wstring source_, destination_;
};

TEST_F(ReviewFaults, DestinationWithoutExtensionInAFolderWithADotIsReplacedAgainAndAgain) {
  const std::wstring folder = folder_.Work(L"a.b");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  destination_ = folder + L"\\song";
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
    const ChildResult r = Run();
    EXPECT_EQ(r.err, "") << "run " << run;
    EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes)) << "run " << run;
    EXPECT_EQ(OutputPathOfLastRun(), Narrow(destination_ + L".tmp")) << "run " << run;
    EXPECT_FALSE(FileExists(destination_ + L".tmp"));
  }
}

TEST_F(ReviewFaults, UsersFileNamedLikeTheTemporaryOutputIsNeverTouched) {
  const std::wstring users = destination_ + L".tmp.tvo";
  struct Case {
    const wchar_t* failCall;  // empty: the run succeeds
  } cases[] = {{L"EncodeBlock"}, {L"BeginConversion"}, {L""}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
    ASSERT_TRUE(WriteFileBytes(users, kUsersBytes));
    SetKnob(tvknob::kEncoder, tvknob::kFail, c.failCall);
    const ChildResult r = Run();
    EXPECT_EQ(ReadFileBytes(users), kUsersBytes) << Narrow(c.failCall);
    const std::string written = OutputPathOfLastRun();
    EXPECT_EQ(written, Narrow(destination_ + L".tmp1.tvo")) << Narrow(c.failCall);
    EXPECT_FALSE(FileExists(destination_ + L".tmp1.tvo")) << Narrow(c.failCall);
    if (*c.failCall) {
      EXPECT_TRUE(Contains(r.err, "Error")) << r.err;
      EXPECT_EQ(ReadFileBytes(destination_), kOldBytes);
    } else {
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
    }
  }
  // With that name taken too, the next free one is used.
  ASSERT_TRUE(WriteFileBytes(destination_ + L".tmp1.tvo", kUsersBytes));
  const ChildResult r = Run();
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(OutputPathOfLastRun(), Narrow(destination_ + L".tmp2.tvo"));
  EXPECT_EQ(ReadFileBytes(destination_ + L".tmp1.tvo"), kUsersBytes);
  EXPECT_EQ(ReadFileBytes(users), kUsersBytes);
}

TEST_F(ReviewFaults, RawPassThroughEncoderIsToldThePathTheEngineMoves) {
  SetKnob(tvknob::kEncoder, tvknob::kSendRaw, L"2");  // writes where the Get told it to
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  const std::wstring temporary = destination_ + L".tmp.tvo";
  ChildResult r = Run();
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), ReadFileBytes(source_));
  EXPECT_FALSE(FileExists(temporary));
  EXPECT_NE(FindLine(folder_.LogLines(), "Get SendRawUnCompressed index=0 number=0 text=" + Narrow(source_) +
                                             " text2= text3=" + Narrow(temporary)),
            -1);

  // A failing encoder of that kind must not cost the old file either.
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  SetKnob(tvknob::kEncoder, tvknob::kError, L"BeginConversion");
  r = Run();
  EXPECT_EQ(r.err, "tvtest_enc: error in BeginConversion\r\n");
  EXPECT_EQ(ReadFileBytes(destination_), kOldBytes);
  EXPECT_FALSE(FileExists(temporary));
}

TEST_F(ReviewFaults, BlocksWithoutDataPointerCountAsEmpty) {
  struct Case {
    std::wstring knob;
    const wchar_t* extra;
    size_t bytes;  // what reaches the destination
  } cases[] = {
      {KnobVariable(tvknob::kDecoder, tvknob::kMisbehave), L"", 0},                                  // every block and both tag blocks
      {KnobVariable(tvknob::kDsp, tvknob::kMisbehave), L" -dspeffect1=\"tvtest_dsp=xor=0\"", 0},  // the effect empties each block
      {KnobVariable(tvknob::kEncoder, tvknob::kMisbehave), L"", kShortBytes},                        // after the encoder took the bytes
  };
  for (const Case& c : cases) {
    DeleteFileW(destination_.c_str());
    SetKnob(c.knob, L"nulldata");
    const ChildResult r = Run(c.extra);
    SetKnob(c.knob, L"");
    EXPECT_EQ(r.err, "") << Narrow(c.knob);
    EXPECT_FALSE(Contains(r.out, "Conversion Failed.")) << Narrow(c.knob) << ": " << r.out;
    EXPECT_EQ(ReadFileBytes(destination_), TestPattern(c.bytes)) << Narrow(c.knob);
  }
}

TEST_F(ReviewFaults, CrashLineIsWrittenAlsoWhenTheHeapCannotServeTheEngine) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  SetKnob(tvknob::kEncoder, tvknob::kCrash, L"EncodeBlock");
  SetKnob(tvknob::kEncoder, tvknob::kMisbehave, L"lockedheap");
  // A guard that waits for the heap never ends by itself: the child's safety
  // limit ends it and the test fails.
  const ChildResult r = Run(L" -silent");
  EXPECT_TRUE(Contains(r.err, "Error: Rendermill stopped by exception 0xC0000005 at 0x")) << r.err;
  EXPECT_TRUE(Contains(r.err, " in 'tvtest.")) << r.err;
  EXPECT_EQ(ReadFileBytes(destination_), kOldBytes);
  EXPECT_FALSE(FileExists(destination_ + L".tmp.tvo"));
}

}  // namespace
