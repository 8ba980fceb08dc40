// Convert with a stand-in front end that records its list file, and the
// batch converter's stored values in the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "RecordingConvertHost.h"
#include "TestKnobs.h"
#include "TvBatchConvert.h"
#include "TvBatchSettings.h"
#include "TvListFile.h"
#include "TvSettings.h"

namespace {

// Each test gets a fresh program folder with a data subfolder. The record knob tells the fake
// front end where to write the list it was given, and TearDown clears the knob again.
class BatchConvertTest : public testing::Test {
 protected:
  void SetUp() override {
    record_ = folder_.Data(L"record.bin");
    CreateDirectoryW((folder_.Path() + L"data").c_str(), nullptr);
    tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, record_);
  }
  void TearDown() override { tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, L""); }
  tvtest::ProgramFolder folder_{L"tvbatch convert"};
  std::wstring record_;
};

TEST_F(BatchConvertTest, TheFrontEndGetsTheListAndTheListIsGoneAfterwards) {
  ASSERT_TRUE(folder_.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  const std::vector<std::wstring> files = {L"C:\\Music\\a.wav", L"D:\\b c\\d.flac"};
  tvtest::clRecordingConvertHost host;
  EXPECT_EQ(tv::RunBatchConversion(files, folder_.Path(), host), tv::ConvertOutcome::Converted);
  // The window is hidden while the front end runs and shown again afterwards.
  EXPECT_EQ(host.events, L"hide;show;");
  EXPECT_EQ(tvtest::ReadFileBytes(record_), tv::ListFileBytes(files));
  // The list path is stored as UTF-16 bytes, so the byte count divided by 2 gives the number of
  // characters.
  const std::string pathBytes = tvtest::ReadFileBytes(record_ + L".path");
  const std::wstring listPath(reinterpret_cast<const wchar_t*>(pathBytes.data()), pathBytes.size() / 2);
  ASSERT_FALSE(listPath.empty());
  EXPECT_FALSE(tvtest::FileExists(listPath));  // deleted after the front end ended
}

TEST_F(BatchConvertTest, NoFilesIsReportedAndNothingStarts) {
  ASSERT_TRUE(folder_.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  tvtest::clRecordingConvertHost host;
  // With no files the error is reported before anything else happens. There is no hide or show,
  // and no record file exists, because the front end never ran.
  EXPECT_EQ(tv::RunBatchConversion({}, folder_.Path(), host), tv::ConvertOutcome::NoFiles);
  EXPECT_EQ(host.events, L"error:No audio files selected for conversion;");
  EXPECT_FALSE(tvtest::FileExists(record_));
}

TEST_F(BatchConvertTest, AFrontEndThatCannotStartIsReportedByName) {
  tvtest::clRecordingConvertHost host;  // no Tunemill.exe in the folder
  EXPECT_EQ(tv::RunBatchConversion({L"C:\\a.wav"}, folder_.Path(), host), tv::ConvertOutcome::NotStarted);
  // The hide and show still happen first, and the error names the folder's full Tunemill.exe path.
  EXPECT_EQ(host.events, L"hide;show;error:Unable to start '" + folder_.Path() + L"Tunemill.exe';");
}

TEST(BatchSettingsTest, PlacementDividerAndExclusionsRoundTrip) {
  // The width and height are right minus left and bottom minus top: 620 - 20 = 600 and 430 - 30 =
  // 400.
  RECT rect = {20, 30, 620, 430};
  tv::SavePlacement(true, rect, 250);
  tv::StoredPlacement stored = tv::ReadPlacement();
  EXPECT_EQ(stored.x, 20u);
  EXPECT_EQ(stored.y, 30u);
  EXPECT_EQ(stored.w, 600u);
  EXPECT_EQ(stored.h, 400u);
  EXPECT_EQ(tv::ReadDivider(), 250u);
  // Closed maximised: the rectangle goes, so the next start is maximised too.
  tv::SavePlacement(false, rect, 30);
  EXPECT_FALSE(tv::SettingExists(tv::setting::FileSelectorX));
  EXPECT_FALSE(tv::UseStoredPlacement(tv::ReadPlacement(), 1024, 768));
  // The stored divider of 30 is not used as it stands: at a width of 1200 it comes back as 100.
  EXPECT_EQ(tv::EffectiveDivider(tv::ReadDivider(), 1200), 100);

  tv::clAudioTypes types;
  types.AddDecodesItem(L".mp3", L"MPEG");
  types.AddDecodesItem(L".wav", L"WAVE");
  // This excludes the second entry, .wav, so the saved text is ".wav;".
  types.Entries()[1].excluded = true;
  tv::SaveExclusions(types);
  EXPECT_EQ(tv::ReadSettingText(tv::setting::FileSelectorExclusion), L".wav;");
  tv::clAudioTypes again;
  // The entries are added in the opposite order, which shows that exclusions are matched by
  // extension and not by position.
  again.AddDecodesItem(L".wav", L"WAVE");
  again.AddDecodesItem(L".mp3", L"MPEG");
  tv::LoadExclusions(again);
  EXPECT_TRUE(again.Entries()[0].excluded);
  EXPECT_FALSE(again.Entries()[1].excluded);
  types.Entries()[1].excluded = false;
  tv::SaveExclusions(types);
  // With nothing excluded, the value is kept as empty text rather than deleted.
  EXPECT_TRUE(tv::SettingExists(tv::setting::FileSelectorExclusion));
  EXPECT_EQ(tv::ReadSettingText(tv::setting::FileSelectorExclusion), L"");
  // Only the divider and exclusion values are removed here.
  for (const tv::SettingDef* def : {&tv::setting::FileSelectorDevider, &tv::setting::FileSelectorExclusion})
    tv::DeleteSetting(*def);
}

}  // namespace
