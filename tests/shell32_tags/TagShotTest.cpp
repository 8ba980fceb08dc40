// The page at 144 dpi: made straight from its template as a pop-up with the
// font scaled, the screen's dpi set to match (the 96 dpi shots are taken in
// the property sheet and the tag window by the other tests).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "NCommonControls.h"
#include "NScreen.h"
#include "TagPageFixture.h"
#include "TvxShellPagesResource.h"

using namespace tagtest;
using pagetest::Pump;

namespace {

clTagElement E(const wchar_t* name, const wchar_t* value) { return clTagElement{name, value, {}}; }

// Template 205 with its font size scaled by dpi / 96, as a pop-up.
std::vector<uint8_t> ScaledPageTemplate(int dpi) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_TV_IDTAG_PAGE), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  if (!found) return {};
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
  std::vector<uint8_t> bytes(data, data + SizeofResource(instance, found));
  // DLGTEMPLATEEX: style at 12; after 26 bytes the menu, class and title, then the point size.
  DWORD style = WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT;
  std::memcpy(&bytes[12], &style, 4);
  size_t at = 26;
  for (int s = 0; s < 3; ++s) {
    uint16_t first;
    std::memcpy(&first, &bytes[at], 2);
    if (first == 0xFFFF) {
      at += 4;
      continue;
    }
    for (uint16_t c = 1; c;) {
      std::memcpy(&c, &bytes[at], 2);
      at += 2;
    }
  }
  uint16_t points;
  std::memcpy(&points, &bytes[at], 2);
  points = static_cast<uint16_t>(points * dpi / 96);
  std::memcpy(&bytes[at], &points, 2);
  return bytes;
}

class TagShots : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = pagetest::NewTempFolder(L"tagshots"); }
  void TearDown() override {
    NSetScreenDpi(96);
    pagetest::RemoveFolder(folder_);
  }
  void Shot(const std::vector<std::wstring>& files, bool single, const std::wstring& name) {
    NInitCommonControls();
    const std::vector<uint8_t> scaled = ScaledPageTemplate(144);
    ASSERT_FALSE(scaled.empty());
    clIDTagPage page(files, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(page.CreateModeless(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(scaled.data()),
                                    nullptr));
    SetWindowPos(page.Handle(), HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    RECT r = {};
    GetWindowRect(page.Handle(), &r);
    EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));  // fully on the screen
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    ASSERT_TRUE(pagetest::PumpUntil([&] { return page.Done() && page.ValueList().Window(); }));
    EXPECT_TRUE(page.StandAlone());
    if (single) pagetest::ClickButton(page.Button(clIDTagPage::kEditSingle));
    EXPECT_EQ(page.IsSingleView(), single || files.size() == 1);
    EXPECT_TRUE(pagetest::WriteWindowShot(page.Handle(), std::wstring(TV_SHELL32_SHOTS) + name));
    page.Close();
    Pump();
  }
  std::wstring folder_;
};

TEST_F(TagShots, At144DotsPerInch) {
  std::vector<std::wstring> files;
  for (const wchar_t* title : {L"One", L"Two", L"Three"}) {
    files.push_back(folder_ + L"\\" + title + L".wav");
    ASSERT_TRUE(pagetest::WriteWave(files.back(), 200, 2, 44100, {E(L"Album", L"Same"), E(L"Title", title)}));
  }
  std::vector<clTagElement> tags = {E(L"Title", L"Song"), E(L"Artist", L"Someone")};
  tags.push_back(clTagElement{L"_albumart_1_Front Album Cover", L"", std::vector<uint8_t>(64, 1)});
  tags.push_back(clTagElement{L"_albumart_2_Back Album Cover", L"", std::vector<uint8_t>(64, 2)});
  const std::wstring pictures = folder_ + L"\\pictures.wav";
  ASSERT_TRUE(pagetest::WriteWave(pictures, 200, 2, 44100, tags));
  NSetScreenDpi(144);
  Shot(files, false, L"idtag_combined_144.bmp");
  Shot({pictures}, true, L"idtag_single_144.bmp");
}

}  // namespace
