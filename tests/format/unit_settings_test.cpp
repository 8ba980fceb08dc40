// The unit choices read from the real "Ref" key of the test prefix, and the
// texts an untouched registry gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TvAudioUnits.h"
#include "TvRegistry.h"
#include "TvSettingsCatalog.h"
#include "TvUnitSettings.h"

namespace {

// The five value names, in the order the test cases list their numbers. Clear deletes each of
// them.
const wchar_t* const kUnitNames[] = {tv::setting::UnitsTime.name, tv::setting::UnitsFileSize.name,
                                     tv::setting::UnitsChannels.name, tv::setting::UnitsBitRate.name,
                                     tv::setting::UnitsFreq.name};

class UnitSettingsTest : public testing::Test {
 protected:
  // Clearing both before and after each test means every test starts from, and leaves behind, a
  // key without these values.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    for (const wchar_t* name : kUnitNames) tv::RegDeleteValueAt(tv::Settings(tv::kSettingsKeyRef), name);
  }
};

TEST_F(UnitSettingsTest, ReadsTheFiveValues) {
  struct Case {
    std::vector<DWORD> values;  // in the order of kUnitNames; empty: none written
    tv::UnitSettings expected;
  };
  // Expected result after writing 3, 2, 1, 2, 1.
  tv::UnitSettings all;
  all.time = 3;
  all.fileSize = 2;
  all.channels = 1;
  all.bitRate = 2;
  all.freq = 1;
  // This case writes numbers beyond the usual choices, including the largest DWORD. It expects
  // each one back unchanged, so reading does no range check.
  tv::UnitSettings odd;
  odd.time = 5;
  odd.fileSize = 0xFFFFFFFFu;
  odd.channels = 4;
  odd.bitRate = 3;
  odd.freq = 7;
  // With nothing written, the result must equal a default-constructed UnitSettings.
  const Case cases[] = {
      {{}, tv::UnitSettings()},
      {{3, 2, 1, 2, 1}, all},
      {{5, 0xFFFFFFFFu, 4, 3, 7}, odd},
  };
  for (const Case& c : cases) {
    // The case index is the pointer difference from the start of the array, and it is shown on any
    // failure.
    SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
    // Clearing inside the loop keeps one case's values from carrying into the next.
    Clear();
    for (size_t i = 0; i < c.values.size(); ++i)
      ASSERT_TRUE(tv::RegWriteDword(tv::Settings(tv::kSettingsKeyRef), kUnitNames[i], c.values[i]));
    const tv::UnitSettings got = tv::ReadUnitSettings();
    EXPECT_EQ(got.time, c.expected.time);
    EXPECT_EQ(got.fileSize, c.expected.fileSize);
    EXPECT_EQ(got.channels, c.expected.channels);
    EXPECT_EQ(got.bitRate, c.expected.bitRate);
    EXPECT_EQ(got.freq, c.expected.freq);
  }
}

// A value of another type counts as 0, like a missing one.
TEST_F(UnitSettingsTest, ValuesOfAnotherTypeReadAsZero) {
  // "3" and "1" are stored as strings, not DWORDs, so they read back as 0.
  ASSERT_TRUE(tv::RegWriteString(tv::Settings(tv::kSettingsKeyRef), tv::setting::UnitsTime.name, L"3"));
  ASSERT_TRUE(tv::RegWriteString(tv::Settings(tv::kSettingsKeyRef), tv::setting::UnitsFreq.name, L"1"));
  const tv::UnitSettings got = tv::ReadUnitSettings();
  EXPECT_EQ(got.time, 0u);
  EXPECT_EQ(got.freq, 0u);
}

// The texts as the registry's unit choices make them: first for a user who
// never opened the settings, then for one who picked every other unit.
TEST_F(UnitSettingsTest, RegistryChoicesShapeTheTexts) {
  struct Case {
    std::vector<DWORD> values;  // in the order of kUnitNames
    const wchar_t* popupLength;
    const wchar_t* columnLength;
    const wchar_t* popupSize;
    const wchar_t* columnSize;
    const wchar_t* channels;
    const wchar_t* bitRate;
    const wchar_t* sampleRate;
  };
  // Each case gives the texts for one set of registry choices. The first writes nothing, the
  // second 3, 3, 2, 2, 1 and the third 4, 1, 1, 1, 2.
  const Case cases[] = {
      {{}, L"1 hour 2 minutes", L"1:02:05", L"4.5 MB", L"4,608 KB", L"2  (stereo)", L"1,411 kbps  (CD)",
       L"44.1 KHz"},
      {{3, 3, 2, 2, 1}, L"01:02:05.250", L"01:02:05.250", L"4,718,592 bytes", L"4,718,592 bytes", L"Stereo",
       L"1,411,200 bps", L"44,100 Hz"},
      {{4, 1, 1, 1, 2}, L"1 hour 2 minutes", L"1 hour 2 minutes", L"4.5 MB", L"4.5 MB", L"2", L"1,411 kbps",
       L"44,100 Hz"},
  };
  tv::RegionalSettings regional;
  // The comma set here is the thousand separator seen in texts such as "4,608 KB" and "44,100 Hz".
  regional.thousandSeparator = L",";
  using tv::UnitPlace;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
    Clear();
    for (size_t i = 0; i < c.values.size(); ++i)
      ASSERT_TRUE(tv::RegWriteDword(tv::Settings(tv::kSettingsKeyRef), kUnitNames[i], c.values[i]));
    const tv::UnitSettings units = tv::ReadUnitSettings();
    // 3725250 ms is 1 hour, 2 minutes and 5.25 seconds, which shows as "1:02:05", "01:02:05.250"
    // or "1 hour 2 minutes" depending on the place and the choice.
    EXPECT_EQ(tv::LengthText(3725250, UnitPlace::Popup, units, regional), c.popupLength);
    EXPECT_EQ(tv::LengthText(3725250, UnitPlace::Column, units, regional), c.columnLength);
    // 4718592 bytes is 4.5 × 1048576, so it shows as "4.5 MB", as 4608 KB, or as the exact byte
    // count.
    EXPECT_EQ(tv::FileSizeText(4718592, UnitPlace::Popup, units, regional), c.popupSize);
    EXPECT_EQ(tv::FileSizeText(4718592, UnitPlace::Column, units, regional), c.columnSize);
    EXPECT_EQ(tv::ChannelsText(2, units), c.channels);
    // 1411200 bits per second shows as "1,411 kbps", with "(CD)" added under the default choices,
    // or in full as bps.
    EXPECT_EQ(tv::BitRateText(1411200, 2, 44100, units, regional), c.bitRate);
    EXPECT_EQ(tv::SampleRateText(44100, UnitPlace::Column, units, regional), c.sampleRate);
  }
}

}  // namespace
