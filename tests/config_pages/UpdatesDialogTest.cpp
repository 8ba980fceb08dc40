// The updates dialog alone: its caption, "Close", codec updates only, and
// "Install" handing the row's link on while the dialog stays open.
#include <gtest/gtest.h>
#include <windows.h>

#include "PagesFixture.h"
#include "UpdateCheck.h"
#include "WindowInput.h"

using namespace pagetest;

namespace {

class UpdatesDialogTest : public PagesTest {};

TEST_F(UpdatesDialogTest, CodecUpdatesOnlyAndInstall) {
  std::vector<std::wstring> installed;
  // Two codec entries make four rows: the title, the codec heading, then FLAC at index 2 and WAVE
  // at index 3.
  const std::vector<tv::UpdateEntry> updates = {
      {L"FLAC", tv::ProductKind::Codec, L"1.5", L"https://www.kestrune.com/flac.htm"},
      {L"WAVE", tv::ProductKind::Codec, L"R15", L"http://www.kestrune.com/wave.htm"}};
  // The dialog hands the pressed row's link to this callback, which records it so nothing is
  // opened.
  UpdateCheck dialog(GetModuleHandleW(nullptr), updates,
                     [&installed](const std::wstring& link) { installed.push_back(link); });
  ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
  ShowWindow(dialog.Handle(), SW_SHOW);
  cfgtest::Pump();
  cfgtest::PlaceOnScreen(dialog.Handle());
  EXPECT_TRUE(cfgtest::FullyOnScreen(dialog.Handle()));
  EXPECT_EQ(tvtest::WindowText(dialog.Handle()), L"Tonvera: Install Update");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(dialog.Handle(), IDOK)), L"Close");
  EXPECT_EQ(Describe(dialog.List()),
            (std::vector<std::wstring>{L"T|Updates Available|", L"C|Codec Updates|",
                                       L"P|FLAC|Update to: 1.5|button Install",
                                       L"P|WAVE|Update to: R15|button Install"}));
  // Pressing row 3 must pass on only the WAVE entry's link.
  cfgtest::PressRowButton(dialog.List(), 3);
  EXPECT_EQ(installed, (std::vector<std::wstring>{L"http://www.kestrune.com/wave.htm"}));
  EXPECT_TRUE(IsWindowVisible(dialog.Handle()));  // it stays open
  // The handle is saved first so it can still be checked with IsWindow once the window has been
  // destroyed.
  HWND window = dialog.Handle();
  // IDOK is the button captioned "Close"; sending it destroys the window.
  SendMessageW(window, WM_COMMAND, IDOK, 0);
  cfgtest::Pump();
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
