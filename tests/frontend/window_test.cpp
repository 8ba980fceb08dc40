// Tunemill's window in this process, with real engines: its controls read
// back, driven by messages through a conversion with one failure, its
// choices remembered; pictures during and after the conversion at 96 and
// 144 dots per inch (tunemill_*.png in the build tree's tests/screenshots folder).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "CommonControls.h"
#include "FrontendSupport.h"
#include "NScreen.h"
#include "TmEncoders.h"
#include "TmSettings.h"
#include "TestKnobs.h"
#include "TvRegistry.h"
#include "WindowCapture.h"
#include "WindowInput.h"
#include "WindowPump.h"
#include "frmTunemill.h"

using namespace fetest;
using tunemill::frmTunemill;

namespace {

// Gives the selected item's text. CB_GETCURSEL returns -1 when nothing is selected, and the result
// is then empty.
std::wstring ComboText(HWND combo) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  wchar_t text[256] = {};
  if (index >= 0) SendMessageW(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// The window's client area on the screen (without a window manager there
// is no frame worth a picture).
RECT ClientOnScreen(HWND window) {
  RECT area = {};
  GetClientRect(window, &area);
  // With a count of two points, MapWindowPoints converts both corners of the client rectangle into
  // screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

// Gives empty text if the clipboard cannot be opened or holds no Unicode text. The locked text is
// copied before GlobalUnlock.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data) {
    const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data));
    if (chars) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// The test parameter is the screen DPI.
class TunemillWindow : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepCall, L"DecodeBlock");
    // Each decoded block sleeps 40 ms, which keeps the conversion running long enough to watch its
    // progress.
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepMs, L"40");
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"SampleFormat", 0);
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"FormatHeader", 0);
    NSetScreenDpi(GetParam());
  }
  // A DPI of 0 passed to NSetScreenDpi ends the per-test setting, and the decoder sleep is
  // cleared.
  void TearDown() override {
    NSetScreenDpi(0);
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepCall, L"");
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kSleepMs, L"");
  }
};

TEST_P(TunemillWindow, ConvertsWithProgressAndEndsWithOneFailure) {
  const int dpi = GetParam();
  clFrontendFolder folder(true);
  ASSERT_TRUE(folder.Ready());
  tunemill::RunSetup setup;
  for (int i = 1; i <= 3; ++i) {
    const std::wstring path = folder.In(L"long take " + std::to_wstring(i) + L".tvt");
    // As large as the audio it stands for, as real sources about are.
    std::string bytes = "TVTEST ms=4000 block_ms=100\n";
    // Padded with spaces to 4 × 176400 = 705600 bytes, which is four times 176400 for the four
    // seconds of ms=4000.
    bytes.resize(4 * 176400, ' ');
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    setup.files.push_back(path);
  }
  for (int i = 1; i <= 2; ++i) {
    const std::wstring path = folder.In(L"song " + std::to_wstring(i) + L".wav");
    ASSERT_TRUE(WriteFileBytes(path, MakeWave(1000, unsigned(i), "Song", "Artist")));
    setup.files.push_back(path);
  }
  const std::wstring broken = folder.In(L"broken.wav");
  ASSERT_TRUE(WriteFileBytes(broken, "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk"));
  // Inserted at index 3: three .tvt sources, then the broken file, then two songs, six rows in
  // all. Row 3 is therefore the failure checked at the end.
  setup.files.insert(setup.files.begin() + 3, broken);
  setup.encoders = tunemill::ListEncoders(folder.Root());
  setup.choices.format = L"WAVE";
  setup.choices.engines = 3;
  setup.processors = 4;
  setup.engine = folder.Root() + L"Rendermill.exe";

  frmTunemill window(setup);
  ASSERT_TRUE(window.Open(0, 0));
  const RECT placed = window.WindowRect();
  EXPECT_GE(placed.left, 0);
  EXPECT_GE(placed.top, 0);
  EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
  // The window must lie inside the screen at both DPIs.
  EXPECT_LE(placed.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the window fits the screen at " << dpi;

  // What it shows before anything runs.
  EXPECT_EQ(ComboText(window.Control(frmTunemill::kFormat)), L"WAVE (.wav)");
  EXPECT_EQ(tvtest::WindowText(window.Control(frmTunemill::kOptionFirst)), L"Sample Format:");
  EXPECT_EQ(tvtest::WindowText(window.Control(frmTunemill::kOptionFirst + 2)), L"Format Header:");
  // The WAVE options show labels at kOptionFirst and kOptionFirst + 2, while the control at
  // kOptionFirst + 4 stays hidden.
  EXPECT_FALSE(IsWindowVisible(window.Control(frmTunemill::kOptionFirst + 4)));
  EXPECT_EQ(ComboText(window.Control(frmTunemill::kEngines)), L"3");
  HWND files = window.Control(frmTunemill::kFiles);
  ASSERT_EQ(SendMessageW(files, LVM_GETITEMCOUNT, 0, 0), 6);
  EXPECT_EQ(tvtest::ListViewText(files, 0, 0), L"long take 1.tvt");
  EXPECT_EQ(tvtest::ListViewText(files, 0, 1), L"Waiting");
  EXPECT_FALSE(IsWindowEnabled(window.Control(frmTunemill::kStop)));

  // A click on a radio button's label chooses it.
  for (int label : {int(frmTunemill::kBesideLabel), int(frmTunemill::kInFolderLabel)}) {
    // Sends the label's STN_CLICKED the way a click would. Each label must check its own radio
    // button, so Beside and then In Folder are checked in turn.
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(label, STN_CLICKED),
                 reinterpret_cast<LPARAM>(window.Control(label)));
    const int radio = label == frmTunemill::kBesideLabel ? frmTunemill::kBeside : frmTunemill::kInFolder;
    EXPECT_EQ(IsDlgButtonChecked(window.Handle(), radio), UINT(BST_CHECKED)) << label;
  }
  EXPECT_EQ(tvtest::WindowText(window.Control(frmTunemill::kBesideLabel)), L"Beside each source");

  // The choices, made as a user makes them.
  SendMessageW(window.Control(frmTunemill::kInFolder), BM_CLICK, 0, 0);
  const std::wstring out = folder.Root() + L"out";
  SetWindowTextW(window.Control(frmTunemill::kFolder), out.c_str());
  // Index 0 of the if-exists list is what is later stored as Skip.
  SendMessageW(window.Control(frmTunemill::kIfExists), CB_SETCURSEL, 0, 0);
  // While the batch runs, Convert is disabled and Stop enabled.
  tvtest::ClickButton(window.Handle(), frmTunemill::kConvert);
  EXPECT_TRUE(IsWindowEnabled(window.Control(frmTunemill::kStop)));
  EXPECT_FALSE(IsWindowEnabled(window.Control(frmTunemill::kConvert)));

  // During the conversion: a bar per engine and the batch's figures.
  const bool busy = tvtest::PumpUntil(
      [&] {
        // The wait ends when at least two running jobs have reached 20 % and the overall text
        // shows a rate in "/s", or after 60000 ms.
        int advanced = 0;
        for (int job : window.Converter().RunningJobs())
          if (window.Converter().Queue().Jobs()[size_t(job)].percent >= 20) ++advanced;
        return advanced >= 2 &&
               tvtest::WindowText(window.Control(frmTunemill::kOverallText)).find(L"/s") != std::wstring::npos;
      },
      60000);
  ASSERT_TRUE(busy) << "no two engines under way";
  EXPECT_TRUE(IsWindowVisible(window.Control(frmTunemill::kSlotFirst)));
  EXPECT_NE(tvtest::WindowText(window.Control(frmTunemill::kSlotFirst)).find(L" %"), std::wstring::npos);
  // The second engine's bar has moved, so more than one slot is shown.
  EXPECT_GT(SendMessageW(window.Control(frmTunemill::kSlotFirst + 1), PBM_GETPOS, 0, 0), 0);
  EXPECT_NE(tvtest::WindowText(window.Control(frmTunemill::kOverallText)).find(L"left"), std::wstring::npos)
      << Narrow(tvtest::WindowText(window.Control(frmTunemill::kOverallText)));
  // Pumps messages for 300 ms so the window has repainted before the picture is taken.
  tvtest::PumpFor(300);
  EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureScreen(ClientOnScreen(window.Handle())), tvtest::ScreenshotPath(L"tunemill_converting", dpi)));

  // The end: one failure with its error line, the rest done.
  ASSERT_TRUE(tvtest::PumpUntil([&] { return window.Ended(); }, 120000));
  EXPECT_EQ(tvtest::WindowText(window.Control(frmTunemill::kSummary)), L"6 files: 5 converted, 1 failed.");
  for (int i = 0; i < 6; ++i) {
    if (i == 3) {
      EXPECT_EQ(tvtest::ListViewText(files, i, 1), L"Failed");
      // `rfind(x, 0) == 0` is a starts-with test: the failed row's note begins with "Error".
      EXPECT_EQ(tvtest::ListViewText(files, i, 2).rfind(L"Error", 0), 0u) << Narrow(tvtest::ListViewText(files, i, 2));
    } else {
      EXPECT_EQ(tvtest::ListViewText(files, i, 1), L"Done") << i;
      EXPECT_EQ(tvtest::ListViewText(files, i, 2).rfind(L"-> " + out + L"\\", 0), 0u) << Narrow(tvtest::ListViewText(files, i, 2));
    }
  }
  EXPECT_FALSE(IsWindowVisible(window.Control(frmTunemill::kSlotFirst)));
  // Once the batch has ended, the overall bar stands at 1000, the slot bars are hidden, and Copy
  // Failures and Convert are enabled.
  EXPECT_EQ(SendMessageW(window.Control(frmTunemill::kOverallBar), PBM_GETPOS, 0, 0), 1000);
  EXPECT_TRUE(IsWindowEnabled(window.Control(frmTunemill::kCopyFailures)));
  EXPECT_TRUE(IsWindowEnabled(window.Control(frmTunemill::kConvert)));
  tvtest::ClickButton(window.Handle(), frmTunemill::kCopyFailures);
  const std::wstring copied = ClipboardText();
  // The copied text starts with the broken file's path, then CRLF and four spaces, then its error.
  // It must equal the window's own failures text.
  EXPECT_EQ(copied.rfind(broken + L"\r\n    Error", 0), 0u) << Narrow(copied);
  EXPECT_EQ(copied, window.FailuresClipboardText());
  tvtest::PumpFor(300);
  EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureScreen(ClientOnScreen(window.Handle())), tvtest::ScreenshotPath(L"tunemill_end", dpi)));

  // The choices were remembered.
  const tunemill::StoredChoices stored = tunemill::LoadChoices();
  EXPECT_EQ(stored.format, L"WAVE");
  EXPECT_FALSE(stored.besideSource);
  EXPECT_EQ(stored.outputFolder, out);
  EXPECT_EQ(stored.policy, tunemill::ExistsPolicy::Skip);
  EXPECT_EQ(stored.engines, 3);
  EXPECT_EQ(tv::RegReadDword(tv::Settings(L"Codecs\\WAVE"), L"SampleFormat"), 0u);

  tvtest::ClickButton(window.Handle(), frmTunemill::kClose);
  // Close destroys the window, so the list view's handle is no longer a window.
  EXPECT_FALSE(IsWindow(files));
}

// One run at 96 DPI and one at 144 DPI, each writing its own pictures.
INSTANTIATE_TEST_SUITE_P(Dpi, TunemillWindow, ::testing::Values(96, 144));

}  // namespace
