// The batch converter's Convert on the real Tunemill.exe beside it: the list
// file it writes is read and taken over by Tunemill, whose window converts
// the files with the real Rendermill and WAVE plug-ins; when Tunemill has
// ended, the batch converter's own delete of the list finds nothing, and
// nothing is reported.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <thread>

#include "CommonControls.h"
#include "FrontendSupport.h"
#include "TempFolder.h"
#include "TempRedirect.h"
#include "TmSettings.h"
#include "TvBatchConvert.h"
#include "TvRegistry.h"
#include "WindowPump.h"
#include "frmTunemill.h"

using namespace fetest;
using tunemill::frmTunemill;

namespace {

// The batch converter's window as Convert sees it.
class clRecordingHost : public tv::clConvertHost {
 public:
  void HideWindow() override { ++hidden; }
  void ShowWindow() override { ++shown; }
  void ReportError(const std::wstring& text) override { errors.push_back(text); }
  std::atomic<int> hidden{0}, shown{0};
  std::vector<std::wstring> errors;
};

class TunemillFromTheBatchConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Ready());
    ASSERT_TRUE(temp_.Ready());
    stored_ = tunemill::LoadChoices();
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"SampleFormat", 0);
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"FormatHeader", 0);
  }
  void TearDown() override { tunemill::SaveChoices(stored_); }

  clFrontendFolder folder_;
  tvtest::TempFolder temp_{L"tv_fe batch temp"};
  tunemill::StoredChoices stored_;
};

TEST_F(TunemillFromTheBatchConverter, ConvertHandsTheListToTunemillWhichConvertsAndTakesItOver) {
  const std::vector<std::wstring> names = {L"one.wav", L"two \u266b.wav"};
  std::vector<std::wstring> files;
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(WriteFileBytes(folder_.In(names[i]), MakeWave(1000, unsigned(i + 3), "Take " + std::to_string(i),
                                                              "Batch")));
    files.push_back(folder_.In(names[i]));
  }
  ASSERT_TRUE(folder_.StoreWaveChoices());  // what the user chose last time

  tvtest::TempRedirect privateTemp(temp_.Path());
  clRecordingHost host;
  std::atomic<bool> returned{false};
  tv::ConvertOutcome outcome = tv::ConvertOutcome::NoFiles;
  // Convert waits for Tunemill to end, as the batch converter's window does.
  std::thread convert([&] {
    outcome = tv::RunBatchConversion(files, folder_.Root(), host);
    returned = true;
  });
  struct clJoin {
    std::thread& thread;
    ~clJoin() { thread.join(); }
  } join{convert};

  clStartedTunemill tunemill;
  ASSERT_TRUE(tunemill.Find(60000)) << "Tunemill did not open";
  EXPECT_EQ(1, host.hidden.load());
  HWND list = GetDlgItem(tunemill.Window(), frmTunemill::kFiles);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(tvtest::ListViewText(list, i, 0), names[size_t(i)]);
  // Tunemill read the list and deleted it, while the batch converter still waits.
  EXPECT_TRUE(tvtest::ListFilesInTemp(L"TMP*.tmp").empty());
  EXPECT_FALSE(returned.load());

  EXPECT_EQ(tunemill.Convert(120000), L"2 files: 2 converted.");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string out = ReadFileBytes(folder_.Out(names[i]));
    EXPECT_TRUE(!out.empty() && WaveChunk(out, "data") == WaveChunk(ReadFileBytes(files[i]), "data"))
        << Narrow(names[i]);
  }

  EXPECT_TRUE(tunemill.Close(30000)) << "Tunemill did not end with its window";
  EXPECT_EQ(tunemill.ExitCode(), 0u);
  EXPECT_TRUE(tvtest::PumpUntil([&] { return returned.load(); }, 30000)) << "Convert did not return";
  EXPECT_EQ(outcome, tv::ConvertOutcome::Converted);
  EXPECT_EQ(1, host.shown.load());
  EXPECT_EQ(host.errors, std::vector<std::wstring>{});
  EXPECT_TRUE(tvtest::ListFilesInTemp(L"TMP*.tmp").empty());
}

}  // namespace
