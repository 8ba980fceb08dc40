// The stand-alone tag window: the list file read and deleted, its titles,
// the page in stand-alone mode, Cancel writing nothing and OK writing, the
// placement remembered, and the size grip.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "TagPageFixture.h"
#include "TempFolder.h"
#include "WindowInput.h"
#include "TvFileSystem.h"
#include "TvListFile.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "clIDTagContainer.h"

using namespace tagtest;
using tvtest::Pump;
using tvtest::PumpUntil;

namespace {

clTagElement E(const wchar_t* name, const wchar_t* value) { return clTagElement{name, value, {}}; }

// Deletes the five stored placement settings, so each test opens the window at its default spot
// and leaves none behind.
void ForgetPlacement() {
  using namespace tv::setting;
  for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) tv::DeleteSetting(*def);
}

// Window rectangle in screen coordinates.
RECT Rect(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND parent, int id) {
  RECT r = {};
  GetWindowRect(GetDlgItem(parent, id), &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class TagWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<tvtest::TempFolder>(L"tagwindow");
    // The last character is dropped, and paths are joined with an explicit backslash.
    folder_ = temp_->Path().substr(0, temp_->Path().size() - 1);
    ForgetPlacement();
    // a_ is named b.wav and b_ is A.wav, so a case-folded sort puts b_ before a_, which the Cancel
    // test checks.
    a_ = folder_ + L"\\b.wav";
    b_ = folder_ + L"\\A.wav";
    ASSERT_TRUE(pagetest::WriteWave(a_, 200, 2, 44100, {E(L"Album", L"Same"), E(L"Title", L"One")}));
    ASSERT_TRUE(pagetest::WriteWave(b_, 200, 2, 44100, {E(L"Album", L"Same"), E(L"Title", L"Two")}));
  }
  void TearDown() override {
    ForgetPlacement();
    temp_.reset();
  }
  // Runs the window on the files; `inside` runs once the page has read them.
  INT_PTR Run(const std::vector<std::wstring>& files, std::function<void(HWND, clIDTagContainer&)> inside) {
    clIDTagContainer window(files, GetModuleHandleW(nullptr), nullptr);
    WhenShown(clIDTagContainer::TitleFor(files), [&](HWND w) {
      // The callback proceeds only once the page exists and has read its files; the extra Pump
      // lets pending paint and layout messages run.
      EXPECT_TRUE(PumpUntil([&] { return window.Page() && window.Page()->Done(); }));
      Pump();
      inside(w, window);
    });
    // Returns only after the callback closes the window. The result is the end code, expected as 0
    // for Cancel and 1 for OK in the tests below.
    const INT_PTR result = window.Run(nullptr);
    EXPECT_TRUE(Acted());
    return result;
  }
  std::unique_ptr<tvtest::TempFolder> temp_;
  std::wstring folder_, a_, b_;
};

TEST_F(TagWindow, Titles) {
  // No files gives the plain title, one file adds its stem without folder or extension, and
  // several give the fixed text.
  EXPECT_EQ(clIDTagContainer::TitleFor({}), L"Tonvera: Edit ID-Tag");
  EXPECT_EQ(clIDTagContainer::TitleFor({L"C:\\Music\\Song.mp3"}), L"Tonvera: Edit ID-Tag 'Song'");
  EXPECT_EQ(clIDTagContainer::TitleFor({L"C:\\a.wav", L"C:\\b.wav"}), L"Tonvera: Edit ID-Tag for Multiple Files");
}

TEST_F(TagWindow, ListFileIsReadAndDeletedBeforeTheWindowOpens) {
  const std::wstring list = folder_ + L"\\list.tmp";
  const std::string bytes = tv::ListFileBytes({a_, b_});  // each path with CR LF, the last one too
  // Share mode 0 is used, and the handle is closed before the window runs, so nothing in the test
  // holds the list open.
  HANDLE f = CreateFileW(list.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  bool listGone = false;
  std::wstring title;
  // The check inside the callback shows the list was already gone when the window appeared, not
  // only after it closed.
  WhenShown(L"Tonvera: Edit ID-Tag for Multiple Files", [&](HWND w) {
    listGone = !tv::FileExists(list);
    title = tvtest::WindowText(w);
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  tv::EditIDTagsFromList(list, GetModuleHandleW(nullptr), nullptr);
  EXPECT_TRUE(Acted());
  EXPECT_TRUE(listGone);
  EXPECT_EQ(title, L"Tonvera: Edit ID-Tag for Multiple Files");
  EXPECT_FALSE(tv::FileExists(list));
}

TEST_F(TagWindow, CancelWritesNothingOkWrites) {
  // File bytes before the cancelled run, compared whole afterwards to show that Cancel wrote
  // nothing.
  const std::vector<uint8_t> before = tvtest::ReadFileData(a_);
  const INT_PTR cancelled = Run({a_, b_}, [&](HWND w, clIDTagContainer& window) {
    clIDTagPage& page = *window.Page();
    EXPECT_TRUE(page.StandAlone());
    EXPECT_EQ(page.Files(), (std::vector<std::wstring>{b_, a_}));  // sorted, A-Z folded
    EXPECT_EQ(page.Rows()[0].name, L"Tonvera: ID-Tags From 2 Files ");
    // The two titles differ, so the combined row shows the placeholder.
    EXPECT_EQ(RowValue(page, L"Title"), L"<different>");
    Type(page, L"Album", L"Changed");
    // Whatever stood there before must have been repainted over.
    RedrawWindow(GetDesktopWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(8);
    // The pause gives the window time to finish painting before the shot.
    Sleep(300);
    pagetest::WriteWindowShot(w, L"idtag_window", 96);
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(tvtest::ReadFileData(a_), before);
  const INT_PTR okayed = Run({a_, b_}, [&](HWND w, clIDTagContainer& window) {
    Type(*window.Page(), L"Album", L"Changed");
    PostMessageW(w, WM_COMMAND, IDOK, 0);
  });
  // OK ends with 1, and the typed Album reaches both files.
  EXPECT_EQ(okayed, 1);
  EXPECT_EQ(ValueIn(ReadBack(a_), L"Album"), L"Changed");
  EXPECT_EQ(ValueIn(ReadBack(b_), L"Album"), L"Changed");
}

// Closed at once after maximising or minimising: without a window manager,
// Wine restores such a window a moment later.
TEST_F(TagWindow, PlacementRemembered) {
  using namespace tv::setting;
  Run({a_}, [&](HWND w, clIDTagContainer&) {
    // On Cancel the first run stores the moved and sized rectangle; no maximised flag is stored
    // for a normal window.
    MoveWindow(w, 40, 30, 620, 660, TRUE);
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(tv::ReadSetting(TagX), 40u);
  EXPECT_EQ(tv::ReadSetting(TagY), 30u);
  EXPECT_EQ(tv::ReadSetting(TagW), 620u);
  EXPECT_EQ(tv::ReadSetting(TagH), 660u);
  EXPECT_FALSE(tv::SettingExists(TagWasMax));
  Run({a_}, [&](HWND w, clIDTagContainer&) {
    const RECT r = Rect(w);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right - r.left, 620);
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(w) != FALSE; }, 5000));
    // Sent, so the close runs before the call returns and before any restore can arrive.
    SendMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  // A maximised close stores only the flag and drops the remembered rectangle.
  EXPECT_EQ(tv::ReadSetting(TagWasMax), 1u);
  EXPECT_FALSE(tv::SettingExists(TagX));
  Run({a_}, [&](HWND w, clIDTagContainer&) {
    // The third run opens maximised from the stored flag.
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(w) != FALSE; }, 5000));
    // 215 is the size grip's control id here.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, 215)));  // no grip while maximised
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(w) != FALSE; }, 5000));
    SendMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  // Closed while minimised, the window is expected to leave no placement setting at all.
  for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) EXPECT_FALSE(tv::SettingExists(*def));
}

TEST_F(TagWindow, GripDragResizesAndMovesTheButtons) {
  Run({a_, b_}, [&](HWND w, clIDTagContainer&) {
    // A known size is set first, so the drag's effect can be measured from it.
    MoveWindow(w, 30, 30, 560, 600, TRUE);
    Pump();
    const RECT before = Rect(w);
    const RECT ok = ChildRect(w, IDOK), cancel = ChildRect(w, IDCANCEL), grip = ChildRect(w, 215);
    RECT client = {};
    GetClientRect(w, &client);
    // Eight pixels inside the bottom-right client corner, where the grip lies.
    POINT at = {client.right - 8, client.bottom - 8};
    POINT screen = at;
    ClientToScreen(w, &screen);
    // The real cursor follows each synthetic mouse message to the matching screen point.
    SetCursorPos(screen.x, screen.y);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SetCursorPos(screen.x + 30, screen.y + 20);
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 30, at.y + 20));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 30, at.y + 20));
    Pump();
    const RECT after = Rect(w);
    // A 30 by 20 drag grows the window by exactly that much.
    EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
    EXPECT_EQ(ChildRect(w, IDOK).top, ok.top + 20);
    // The OK button moves right by 15, half of the 30, while both buttons drop by the full 20 and
    // the grip follows the corner fully.
    EXPECT_EQ(ChildRect(w, IDOK).left, ok.left + 15);
    EXPECT_EQ(ChildRect(w, IDCANCEL).top, cancel.top + 20);
    EXPECT_EQ(ChildRect(w, 215).left, grip.left + 30);
    EXPECT_EQ(ChildRect(w, 215).top, grip.top + 20);
    // Button-up is expected to release any mouse capture the drag took.
    EXPECT_EQ(GetCapture(), nullptr);
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
}

}  // namespace
