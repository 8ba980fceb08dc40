// Stop that reaches an engine after its last block, while the plug-ins are
// still finishing and before its temporary output replaces the destination:
// the engine fails that run with an error line, so Tunemill must report the
// file as stopped (never Done) and keep the old destination as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include "FrontendSupport.h"
#include "TestKnobs.h"
#include "TmConverter.h"
#include "TmJobQueue.h"

using namespace fetest;

namespace {

// Written to the destination before each case. It must still be there after the stop.
const char kOldBytes[] = "the destination as it was before the run";

class TunemillStopBeforeMove : public ::testing::Test {
 protected:
  // Copies the test encoder into the folder's encoder directory and points the log knobs at
  // calls.log, so the test can see which encoder call is under way. TearDown clears the knobs
  // again.
  void SetUp() override {
    tvtest::ClearKnobs();
    ASSERT_TRUE(folder_.Ready());
    ASSERT_TRUE(CopyFileW(tvtest::TestPluginPath(L"encoder\\tvtest.dll").c_str(),
                          (folder_.Root() + L"encoder\\tvtest.dll").c_str(), FALSE));
    log_ = folder_.Root() + L"calls.log";
    tvtest::SetLogKnobs(log_);
  }
  void TearDown() override { tvtest::ClearKnobs(); }

  // Reads the whole log again on each call. It is true as soon as any line contains `call`.
  bool Logged(const std::string& call) const {
    for (const std::string& line : tvtest::ReadFileLines(log_))
      if (line.find(call) != std::string::npos) return true;
    return false;
  }

  clFrontendFolder folder_{true};
  std::wstring log_;
};

TEST_F(TunemillStopBeforeMove, AStopWhileTheEncoderFinishesIsNotDoneAndKeepsTheOldFile) {
  struct Case {
    const wchar_t* sendRaw;     // "2": the encoder reads the source itself
    const char* finishingCall;  // the encoder call the stop arrives in
  } cases[] = {{L"", "tvtest_enc EndConversion"}, {L"2", "tvtest_enc BeginConversion"}};
  const std::wstring source = folder_.In(L"a.tvt");
  ASSERT_TRUE(WriteFileBytes(source, "TVTEST rate=1000 channels=2 bits=16 ms=1000 block_ms=250"));
  const std::wstring destination = folder_.Out(L"a.tvo");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finishingCall);
    // Rewritten for each case, so the second case starts from the old bytes whatever the first
    // left.
    ASSERT_TRUE(WriteFileBytes(destination, kOldBytes));
    // Removes the previous case's log, so Logged cannot trigger before this run reaches its call.
    DeleteFileW(log_.c_str());
    const std::string call = c.finishingCall;
    tvtest::SetKnob(tvknob::kEncoder, tvknob::kSendRaw, c.sendRaw);
    // The knob takes only the function name after the first space, for example "EndConversion"
    // from "tvtest_enc EndConversion". The ASCII name is widened char by char.
    const std::string function = call.substr(call.find(' ') + 1);
    tvtest::SetKnob(tvknob::kEncoder, tvknob::kSleepCall, std::wstring(function.begin(), function.end()));
    tvtest::SetKnob(tvknob::kEncoder, tvknob::kSleepMs, L"1500");

    tunemill::BatchChoice choice;
    choice.folder = folder_.Root() + L"out";
    choice.extension = L".tvo";
    choice.policy = tunemill::ExistsPolicy::Replace;
    tunemill::ConverterSettings settings;
    settings.engine = folder_.Root() + L"Rendermill.exe";
    settings.codec = L"tvtest";
    settings.engines = 1;
    tunemill::clConverter converter;
    std::vector<tunemill::Job> jobs = tunemill::PlanJobs(
        {source}, choice, [](const std::wstring& p) { return FileExists(p); },
        [](const std::wstring&) { return uint64_t(1); });
    ASSERT_EQ(jobs.size(), 1u);
    // The destination exists, so the single planned job is a replace, the case this test is about.
    ASSERT_TRUE(jobs[0].replaces);
    converter.Begin(std::move(jobs), settings);
    bool stopped = false;
    const DWORD begun = GetTickCount();
    while (!converter.Poll() && GetTickCount() - begun < 60000) {
      // Stop is sent once, on the first poll after the log shows the encoder inside the call.
      if (!stopped && Logged(call)) {
        converter.Stop();
        stopped = true;
      }
      Sleep(20);
    }
    ASSERT_TRUE(stopped) << "the encoder never reached " << call;
    ASSERT_TRUE(converter.Finished());
    const tunemill::Job& job = converter.Queue().Jobs()[0];
    EXPECT_EQ(job.state, tunemill::JobState::Stopped) << Narrow(tunemill::JobStateText(job.state));
    EXPECT_EQ(job.note, L"Stopped before the end.");
    EXPECT_EQ(ReadFileBytes(destination), kOldBytes);
    // The output folder holds only the destination, so the engine's temporary output was not left
    // behind.
    EXPECT_EQ(folder_.Files(L"out"), std::vector<std::wstring>{L"a.tvo"}) << "no temporary output left";
  }
}

}  // namespace
