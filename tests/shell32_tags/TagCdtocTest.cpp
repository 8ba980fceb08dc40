// "_cdtoc" in real WAVE files: the page does not show it, does not compare
// it across files and leaves it as it was when it writes the other tags,
// through the stand-alone window and through the property sheet.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "TagPageFixture.h"
#include "TempFolder.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "clIDTagContainer.h"

using namespace tagtest;
using tvtest::Pump;
using tvtest::PumpUntil;

namespace {

// Builds a text element whose binary data is left empty.
clTagElement E(const wchar_t* name, const wchar_t* value) { return clTagElement{name, value, {}}; }

// Two different values, so that after a write each file can be checked for its own value and not
// the other's.
const wchar_t* const kTocA = L"3+96+20000+40000+61000";
const wchar_t* const kTocB = L"2+150+30000+52000";

class TagCdtoc : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<tvtest::TempFolder>(L"tagcdtoc");
    // The temporary folder's path without its last character; the file paths below add their own
    // backslash.
    folder_ = temp_->Path().substr(0, temp_->Path().size() - 1);
    a_ = folder_ + L"\\a.wav";
    b_ = folder_ + L"\\b.wav";
    ASSERT_TRUE(pagetest::WriteWave(a_, 200, 2, 44100,
                                    {E(L"Title", L"One"), E(L"Album", L"Same"), E(L"Comment", L"c1"), E(L"_cdtoc", kTocA)}));
    ASSERT_TRUE(pagetest::WriteWave(b_, 200, 2, 44100,
                                    {E(L"Title", L"Two"), E(L"Album", L"Same"), E(L"Comment", L"c2"), E(L"_cdtoc", kTocB)}));
    // The files really hold it, as the reference decoder reads them.
    ASSERT_EQ(ValueIn(ReadBack(a_), L"_cdtoc"), kTocA);
    ASSERT_EQ(ValueIn(ReadBack(b_), L"_cdtoc"), kTocB);
  }
  void TearDown() override {
    using namespace tv::setting;
    // Removes the TagX, TagY, TagW, TagH and TagWasMax settings after each test, so values stored
    // during one test do not carry into the next.
    for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) tv::DeleteSetting(*def);
    temp_.reset();
  }
  std::unique_ptr<tvtest::TempFolder> temp_;
  std::wstring folder_, a_, b_;
};

TEST_F(TagCdtoc, AnEditWrittenThroughTheTagWindowLeavesItAsItWas) {
  clIDTagContainer window({a_}, GetModuleHandleW(nullptr), nullptr);
  bool hidden = false;
  // Runs once a window with this title appears: it waits for the page to report Done, records
  // whether _cdtoc is hidden, edits two rows and posts OK.
  WhenShown(clIDTagContainer::TitleFor({a_}), [&](HWND w) {
    EXPECT_TRUE(PumpUntil([&] { return window.Page() && window.Page()->Done(); }));
    Pump();
    // The Title row must also be present, so a page that shows no rows at all does not count as
    // hiding _cdtoc.
    hidden = RowIndex(*window.Page(), L"_cdtoc") < 0 && RowIndex(*window.Page(), L"Title") >= 0;
    Type(*window.Page(), L"Title", L"Changed");
    Type(*window.Page(), L"Comment", L"");  // emptied: removed from the file
    PostMessageW(w, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(window.Run(nullptr), 1);
  EXPECT_TRUE(Acted());
  EXPECT_TRUE(hidden);
  const clTagList tags = ReadBack(a_);
  EXPECT_EQ(ValueIn(tags, L"Title"), L"Changed");
  EXPECT_EQ(tags.Find(L"Comment"), nullptr);
  EXPECT_EQ(ValueIn(tags, L"_cdtoc"), kTocA);
  EXPECT_EQ(ValueIn(tags, L"Album"), L"Same");
}

TEST_F(TagCdtoc, TwoFilesWithDifferentTocsKeepTheirOwnThroughTheSheet) {
  TagSheet sheet({a_, b_});
  ASSERT_TRUE(sheet.Ready());
  ASSERT_TRUE(sheet.WaitDone());
  EXPECT_EQ(RowIndex(sheet.Page(), L"_cdtoc"), -1);
  Type(sheet.Page(), L"Album", L"Other");
  sheet.Apply();
  // Each file is paired with the value it was written with: Album must reach both files, and each
  // must keep its own _cdtoc.
  for (const auto& file : {std::make_pair(a_, kTocA), std::make_pair(b_, kTocB)}) {
    const clTagList tags = ReadBack(file.first);
    EXPECT_EQ(ValueIn(tags, L"Album"), L"Other");
    EXPECT_EQ(ValueIn(tags, L"_cdtoc"), file.second);
  }
}

}  // namespace
