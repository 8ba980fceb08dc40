// The page at 144 dpi: made straight from its template as a pop-up with the
// font scaled, the screen's dpi set to match (the 96 dpi shots are taken in
// the property sheet and the tag window by the other tests); and the
// stand-alone tag window at 144 dpi on its own templates with their fonts scaled.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include <cstring>

#include "NCommonControls.h"
#include "NScreen.h"
#include "TagPageFixture.h"
#include "TempFolder.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "WindowScreen.h"
#include "clIDTagContainer.h"
#include "TvxShellPagesResource.h"

using namespace tagtest;
using tvtest::Pump;

namespace {

// Builds a text element with no picture data.
clTagElement E(const wchar_t* name, const wchar_t* value) { return clTagElement{name, value, {}}; }

// Width in pixels of an icon's bitmap, or 0 for a null icon or a failed query. GetIconInfo hands
// back bitmap copies that the caller owns, so both are deleted. A monochrome icon has no color
// bitmap, and its mask has the same width.
int IconWidth(HICON icon) {
  ICONINFO info = {};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap = {};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// Each test gets its own temporary folder; folder_ is its path with the last character dropped,
// and files are joined to it with an explicit backslash.
class TagShots : public ::testing::Test {
 protected:
  void SetUp() override { temp_ = std::make_unique<tvtest::TempFolder>(L"tagshots");
    folder_ = temp_->Path().substr(0, temp_->Path().size() - 1); }
  void TearDown() override {
    // Put back to 96 dpi here so that a test failing after raising it still leaves the following
    // tests at the default.
    NSetScreenDpi(96);
    temp_.reset();
  }
  // Opens the page as a pop-up on a template scaled to 144 dpi and checks that it fits the screen.
  // It then waits for the files to be read, optionally switches to the single view, saves a
  // screenshot under name and closes the page.
  void Shot(const std::vector<std::wstring>& files, bool single, const std::wstring& name) {
    NInitCommonControls();
    const std::vector<uint8_t> scaled = tvtest::ScaledDialogTemplate(GetModuleHandleW(nullptr), IDD_TV_IDTAG_PAGE, 144);
    ASSERT_FALSE(scaled.empty());
    clIDTagPage page(files, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(page.CreateModeless(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(scaled.data()),
                                    nullptr));
    SetWindowPos(page.Handle(), HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    RECT r = {};
    GetWindowRect(page.Handle(), &r);
    // The window is placed at 10,10, so only its bottom and right edges can fall off the screen.
    EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));  // fully on the screen
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    // Done alone is not enough; the value list's window must also exist before the click or the
    // shot.
    ASSERT_TRUE(tvtest::PumpUntil([&] { return page.Done() && page.ValueList().Window(); }));
    EXPECT_TRUE(page.StandAlone());
    if (single) pagetest::ClickButton(page.Button(clIDTagPage::kEditSingle));
    // A single file opens in the single view by itself; several files need the button.
    EXPECT_EQ(page.IsSingleView(), single || files.size() == 1);
    EXPECT_TRUE(pagetest::WriteWindowShot(page.Handle(), name, 144));
    page.Close();
    // Lets the close finish before the next shot creates another page.
    Pump();
  }
  std::unique_ptr<tvtest::TempFolder> temp_;
  std::wstring folder_;
};

TEST_F(TagShots, At144DotsPerInch) {
  std::vector<std::wstring> files;
  for (const wchar_t* title : {L"One", L"Two", L"Three"}) {
    files.push_back(folder_ + L"\\" + title + L".wav");
    // The three files share an Album and differ in Title, so the combined view shows both a common
    // and a differing value.
    ASSERT_TRUE(pagetest::WriteWave(files.back(), 200, 2, 44100, {E(L"Album", L"Same"), E(L"Title", title)}));
  }
  std::vector<clTagElement> tags = {E(L"Title", L"Song"), E(L"Artist", L"Someone")};
  // Two 64-byte pictures filled with 1 and 2 give the single view two art rows.
  tags.push_back(clTagElement{L"_albumart_1_Front Album Cover", L"", std::vector<uint8_t>(64, 1)});
  tags.push_back(clTagElement{L"_albumart_2_Back Album Cover", L"", std::vector<uint8_t>(64, 2)});
  const std::wstring pictures = folder_ + L"\\pictures.wav";
  ASSERT_TRUE(pagetest::WriteWave(pictures, 200, 2, 44100, tags));
  // Raised only after the files are written and before any window exists, so both pages are
  // created at 144 dpi.
  NSetScreenDpi(144);
  Shot(files, false, L"idtag_combined");
  Shot({pictures}, true, L"idtag_single");
}

TEST_F(TagShots, StandAloneWindowAt144DotsPerInch) {
  using namespace tv::setting;
  // Removes any remembered placement so the window opens at its default spot; repeated at the end
  // so later tests start the same way.
  for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) tv::DeleteSetting(*def);
  std::vector<std::wstring> files;
  for (const wchar_t* title : {L"One", L"Two"}) {
    files.push_back(folder_ + L"\\" + title + L".wav");
    ASSERT_TRUE(pagetest::WriteWave(files.back(), 200, 2, 44100, {E(L"Album", L"Same"), E(L"Title", title)}));
  }
  NInitCommonControls();
  const HINSTANCE resources = GetModuleHandleW(nullptr);
  const std::vector<uint8_t> window = tvtest::FontScaledDialogTemplate(resources, IDD_TV_IDTAG_WINDOW, 144);
  const std::vector<uint8_t> page = tvtest::FontScaledDialogTemplate(resources, IDD_TV_IDTAG_PAGE, 144);
  ASSERT_FALSE(window.empty());
  ASSERT_FALSE(page.empty());
  NSetScreenDpi(144);
  clIDTagContainer container(files, resources, nullptr);
  container.UseTemplates(reinterpret_cast<const DLGTEMPLATE*>(window.data()),
                         reinterpret_cast<const DLGTEMPLATE*>(page.data()));
  // The callback is registered before Run, because Run does not return until the window is closed
  // from inside the callback.
  tagtest::WhenShown(clIDTagContainer::TitleFor(files), [&](HWND w) {
    EXPECT_TRUE(tvtest::PumpUntil([&] { return container.Page() && container.Page()->Done(); }));
    tvtest::PlaceOnScreen(w);
    Pump();
    EXPECT_TRUE(tvtest::IsFullyOnScreen(w));
    // The page fills the window above the buttons, which stay inside it.
    RECT client = {}, pageRect = {}, ok = {};
    GetClientRect(w, &client);
    GetWindowRect(container.PageWindow(), &pageRect);
    GetWindowRect(GetDlgItem(w, IDOK), &ok);
    // Both rectangles are mapped from the screen into the window's client area, two points each,
    // so they compare with the client rectangle, whose left is 0.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&pageRect), 2);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&ok), 2);
    EXPECT_EQ(pageRect.right - pageRect.left, client.right);
    EXPECT_LE(pageRect.bottom, ok.top);
    EXPECT_LE(ok.bottom, client.bottom);
    // Its icons are the images for this resolution.
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, ICON_SMALL, 0))), 24);
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, ICON_BIG, 0))), 48);
    EXPECT_TRUE(pagetest::WriteWindowShot(w, L"idtag_window", 144));
    // Posted, so the callback returns before the window handles the close; Run then returns 0 for
    // Cancel.
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(container.Run(nullptr), 0);
  EXPECT_TRUE(tagtest::Acted());
  for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) tv::DeleteSetting(*def);
}

}  // namespace
