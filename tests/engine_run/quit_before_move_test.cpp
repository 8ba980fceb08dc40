// A quit request that arrives after the last block, while the plug-ins are
// still finishing and before the temporary output replaces an existing
// destination: the run is stopped, and says so by its error line, so that
// the parent never takes the old file for the converted one.
#include <gtest/gtest.h>

#include <string>

#include "RunSupport.h"

using namespace runtest;
using namespace tvtest;

namespace {

// 1000 ms of 16-bit stereo at 1000 Hz: 4000 bytes in four blocks of 1000.
const char kShortSource[] = "TVTEST rate=1000 channels=2 bits=16 ms=1000 block_ms=250";
const char kOldBytes[] = "the destination as it was before the run";

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

class QuitBeforeMove : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearKnobs();
    ASSERT_TRUE(folder_.Ready());
    folder_.SetLogKnobs();
    source_ = folder_.MakeSource(L"a.tvt", kShortSource);
    destination_ = folder_.Work(L"out.tvo");
  }
  void TearDown() override { ClearKnobs(); }

  clProgramFolder folder_;
  std::wstring source_, destination_;
};

TEST_F(QuitBeforeMove, QuitWhileTheEncoderFinishesStopsTheRunAndKeepsTheOldFile) {
  struct Case {
    const wchar_t* sendRaw;    // "2": the encoder reads the source itself
    const char* finishingCall;  // the encoder call the quit arrives in
  } cases[] = {{L"", "tvtest_enc EndConversion"}, {L"2", "tvtest_enc BeginConversion"}};
  const std::wstring quitName = L"tv_quit_before_move_" + std::to_wstring(GetCurrentProcessId());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finishingCall);
    ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
    DeleteFileW(folder_.LogPath().c_str());
    HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, quitName.c_str());
    ASSERT_NE(quit, nullptr);
    SetKnob(tvknob::kEncoder, tvknob::kSendRaw, c.sendRaw);
    const std::string call = c.finishingCall;
    SetKnob(tvknob::kEncoder, tvknob::kSleepCall, std::wstring(call.begin() + call.find(' ') + 1, call.end()));
    SetKnob(tvknob::kEncoder, tvknob::kSleepMs, L"1500");

    ChildOptions options;
    options.program = folder_.Program();
    options.arguments = L"-infile=" + Quoted(source_) + L" -outfile=" + Quoted(destination_) +
                        L" -convert_to=tvtest -evtquit=" + quitName;
    const clProgramFolder& folder = folder_;
    options.whileRunning = [&folder, &call, quit] {
      if (FindLine(folder.LogLines(), call) == -1) return false;
      SetEvent(quit);
      return true;
    };
    const ChildResult r = RunChild(options);
    CloseHandle(quit);
    ASSERT_TRUE(r.finished);
    ASSERT_NE(FindLine(folder_.LogLines(), call), -1);
    EXPECT_EQ(r.err, "Error: Conversion stopped on request.\r\n");
    EXPECT_TRUE(Contains(r.out, "Conversion Failed.")) << r.out;
    EXPECT_EQ(ReadFileBytes(destination_), kOldBytes);
    EXPECT_FALSE(FileExists(destination_ + L".tmp.tvo"));
  }
}

}  // namespace
