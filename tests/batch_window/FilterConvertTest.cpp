// The filter dialog (alone and from the window's Filter button) and Convert
// with a stand-in front end that records the list file it was given.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "BatchWindowFixture.h"
#include "ChildProcess.h"
#include "FileBytes.h"
#include "TempRedirect.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "TvBatchResource.h"
#include "WindowInput.h"
#include "WindowPump.h"
#include "WindowScreen.h"
#include "WindowWatch.h"
#include "frmFilter.h"

using namespace batchtest;

namespace {

using Names = std::vector<std::wstring>;

// Three entries are given unsorted, and the rows come back sorted by description. A row's value is
// "1" when its entry is not excluded, and its user field is that entry's index. Exclude All and
// Include All only change the checks; the entries change only when IDOK is handled.
TEST(FilterDialogTest, RowsAreSortedCheckedWhenIncludedAndOnlyOkApplies) {
  std::vector<tv::AudioTypeEntry> entries = {
      {L".wav", L"WAVE Audio", false}, {L".flac", L"FLAC Audio", true}, {L".aiff", L"AIFF Audio", false}};
  frmFilter dialog(GetModuleHandleW(nullptr), entries);
  ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
  ShowWindow(dialog.Handle(), SW_SHOW);
  tvtest::PlaceOnScreen(dialog.Handle());
  EXPECT_TRUE(tvtest::IsFullyOnScreen(dialog.Handle()));
  EXPECT_EQ(L"Tonvera: Filter Audio Types", tvtest::WindowText(dialog.Handle()));
  NValueList& list = dialog.List();
  ASSERT_EQ(3, list.RowCount());
  // Row text is the description, three spaces, then the extension in parentheses, so AIFF sorts
  // first although it is the last entry.
  EXPECT_EQ(L"AIFF Audio   (.aiff)", list.Row(0)->name);
  EXPECT_EQ(L"FLAC Audio   (.flac)", list.Row(1)->name);
  EXPECT_EQ(L"WAVE Audio   (.wav)", list.Row(2)->name);
  EXPECT_EQ(L"1", list.Row(0)->value);
  EXPECT_EQ(L"0", list.Row(1)->value);
  // FLAC is entries[1] and starts excluded, which is why row 1 reads "0".
  EXPECT_EQ(1, int(list.Row(1)->user));  // the entry it stands for
  EXPECT_TRUE(tvtest::ClickButton(dialog.Handle(), IDC_TV_EXCLUDE_ALL));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.IsChecked(i));
  EXPECT_FALSE(entries[0].excluded);  // nothing applied yet
  EXPECT_TRUE(tvtest::ClickButton(dialog.Handle(), IDC_TV_INCLUDE_ALL));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(list.IsChecked(i));
  // Row 2 is WAVE, which maps back to entries[0]. That one unchecked row is the only difference OK
  // applies, so only .wav ends up excluded.
  list.SetChecked(false, 2);
  // The pump lets the dialog finish closing before IsWindow checks that its handle is gone.
  SendMessageW(dialog.Handle(), WM_COMMAND, IDOK, 0);
  tvtest::Pump();
  EXPECT_FALSE(IsWindow(dialog.Handle()));
  EXPECT_TRUE(entries[0].excluded);   // .wav
  EXPECT_FALSE(entries[1].excluded);  // .flac
  EXPECT_FALSE(entries[2].excluded);
}

// Excluding every type and confirming empties the file list, marks every stored entry excluded and
// brings the status count to zero.
TEST_F(BatchWindowTest, FilterOkExcludesTypesAndTheListIsRefilled) {
  frmMain& window = Open(Music());
  ASSERT_EQ((Names{L"a", L"b"}), ListedNames());
  // The handler is registered before Filter is called because the dialog appears during that call;
  // Acted then confirms the handler really ran.
  tvtest::WhenShown(L"Tonvera: Filter Audio Types", [](HWND dialog) {
    tvtest::ClickButton(dialog, IDC_TV_EXCLUDE_ALL);
    tvtest::ClickButton(dialog, IDOK);
  });
  window.Filter();
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_TRUE(ListedNames().empty());
  for (const tv::AudioTypeEntry& entry : window.AudioTypes().Entries()) EXPECT_TRUE(entry.excluded);
  EXPECT_EQ(L"0 Audio Files Shown in Folder: " + Music(), window.StatusText());
}

TEST_F(BatchWindowTest, FilterCancelAfterExcludeAllChangesNothingButRefillsTheList) {
  frmMain& window = Open(Music());
  ClickCheckBox(0);  // unchecked: the refill keeps the selection's view
  tvtest::WhenShown(L"Tonvera: Filter Audio Types", [](HWND dialog) {
    tvtest::ClickButton(dialog, IDC_TV_EXCLUDE_ALL);
    tvtest::ClickButton(dialog, IDCANCEL);
  });
  window.Filter();
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_EQ((Names{L"a", L"b"}), ListedNames());
  // The unchecked "a" survives the refill, so the refill kept the check states.
  EXPECT_EQ((std::vector<bool>{false, true}), ListedChecks());
  for (const tv::AudioTypeEntry& entry : window.AudioTypes().Entries()) EXPECT_FALSE(entry.excluded);
}

// Points the fake front end's record at record.bin during each test. SetUp sets the knob and
// TearDown clears it, so tests outside this fixture record nothing.
class BatchConvertWindowTest : public BatchWindowTest {
 protected:
  void SetUp() override {
    BatchWindowTest::SetUp();
    record_ = program_.Data(L"record.bin");
    CreateDirectoryW((program_.Path() + L"data").c_str(), nullptr);
    tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, record_);
  }
  void TearDown() override {
    tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, L"");
    BatchWindowTest::TearDown();
  }
  // Convert, with any message box it shows described and closed.
  std::wstring Convert() {
    // The string stays empty when no message box appears, so an empty result means Convert showed
    // none.
    std::wstring box;
    SetWindowTextW(Window().Handle(), L"batch window under test");  // its caption is the boxes' too
    tvtest::WhenShown(L"Tonvera Batch Converter", [&](HWND shown) {
      box = tvtest::DescribeMessageBox(shown);
      // The close is posted rather than sent, so the box's own message loop handles it.
      PostMessageW(shown, WM_COMMAND, IDOK, 0);
    });
    Window().Convert();
    tvtest::Pump();
    return box;
  }
  std::wstring record_;
};

TEST_F(BatchConvertWindowTest, TheFrontEndGetsTheCollectedFilesAndTheListIsGoneAfterwards) {
  ASSERT_TRUE(program_.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  frmMain& window = Open(Music());
  window.ExpandFolder(Item(Music()));
  // With b.wav unchecked below, the expected list is Album\c.wav, Other\e.WAV and a.wav.
  ClickMark(Music() + L"Other");  // inherited 4 -> 5: its own files only (there are no others)
  ClickMark(Music() + L"Album");  // inherited 4 -> 5: c.wav, not Disc\d.wav
  Select(Music());
  ClickCheckBox(1);  // b.wav taken out
  EXPECT_EQ(L"", Convert());
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  const std::string bytes = tvtest::ReadFileBytes(record_);
  // The record holds the list file's contents as UTF-16 text, split here into lines.
  Names listed = tvtest::Utf16Lines(bytes);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ((Names{Music() + L"Album\\c.wav", Music() + L"Other\\e.WAV", Music() + L"a.wav"}), listed);
  size_t expectedSize = 0;
  // Each line costs two bytes per character plus four for its line end, so a 10-character path
  // adds 24 bytes.
  for (const std::wstring& path : listed) expectedSize += path.size() * 2 + 4;
  EXPECT_EQ(expectedSize, bytes.size());  // no byte-order mark, nothing else
  const std::string pathBytes = tvtest::ReadFileBytes(record_ + L".path");
  // The .path record is the list file's path as raw UTF-16 with no terminator, so its length is
  // half the byte count.
  const std::wstring listPath(reinterpret_cast<const wchar_t*>(pathBytes.data()), pathBytes.size() / 2);
  ASSERT_FALSE(listPath.empty());
  // The list file existed for the front end but is gone once Convert returns.
  EXPECT_FALSE(tvtest::FileExists(listPath));
  // The selection stays for another run.
  EXPECT_TRUE(window.Selection().FlatFolders().Contains(Music() + L"Album\\"));
}

TEST_F(BatchConvertWindowTest, NothingSelectedIsToldAndStartsNothing) {
  ASSERT_TRUE(program_.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  Open();
  // Opening no folder selects nothing. The described box reads caption|text, and the missing
  // record shows the front end never started.
  EXPECT_EQ(L"Tonvera Batch Converter|No audio files selected for conversion", Convert());
  EXPECT_FALSE(tvtest::FileExists(record_));
}

TEST_F(BatchConvertWindowTest, AFrontEndThatCannotStartIsNamedAndTheWindowComesBack) {
  frmMain& window = Open(Music());  // no Tunemill.exe beside the program
  // No Tunemill.exe was added in this test, so starting it fails and the message names its full
  // path.
  EXPECT_EQ(L"Tonvera Batch Converter|Unable to start '" + program_.Path() + L"Tunemill.exe'", Convert());
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
}

TEST_F(BatchConvertWindowTest, CancelOnTheListFilePromptStartsNothing) {
  ASSERT_TRUE(program_.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  frmMain& window = Open(Music());
  // A temporary folder below a file: the list file cannot be made there.
  const std::wstring blocker = program_.Data(L"blocker");
  ASSERT_TRUE(tvtest::WriteFileBytes(blocker, std::string("file")));
  std::wstring prompt;
  tvtest::WhenShown(L"File Write Error", [&](HWND box) {
    prompt = tvtest::DescribeMessageBox(box);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  {
    // The scope keeps the temp redirect to the Convert call alone.
    tvtest::TempRedirect unusable(blocker + L"\\temp\\");
    window.Convert();
  }
  EXPECT_TRUE(tvtest::Acted());
  // find returning 0 means the prompt starts with this text; the rest of the temporary file name
  // varies.
  EXPECT_EQ(0u, prompt.find(L"File Write Error|Unable to open '" + blocker + L"\\temp\\TMP")) << prompt;
  EXPECT_FALSE(tvtest::FileExists(record_));  // the front end was not started
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
}

TEST_F(BatchWindowTest, HelpWithoutItsPageIsSilent) {
  frmMain& window = Open();
  // Counts this process's visible top-level windows, so any window opened by Help would raise the
  // count.
  auto visibleWindows = [] {
    int count = 0;
    EnumWindows(
        [](HWND shown, LPARAM counter) {
          DWORD process = 0;
          GetWindowThreadProcessId(shown, &process);
          // The LPARAM carries the address of count, and returning TRUE keeps the enumeration
          // going.
          if (process == GetCurrentProcessId() && IsWindowVisible(shown)) ++*reinterpret_cast<int*>(counter);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };
  const int before = visibleWindows();
  window.Help();  // no Help\Tvx\FileSelector.htm in the program folder
  // Gives Help a full second to show anything before counting again.
  tvtest::PumpFor(1000);
  EXPECT_EQ(before, visibleWindows());
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
}

}  // namespace
