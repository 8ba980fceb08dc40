// The album-art dialogs, driven by messages while they run their own loops:
// the kind dialog, the viewer's size and title, and the add procedure with
// its corrupt-file message.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "DlgAskArtDescript.h"
#include "PageFixture.h"
#include "PngMaker.h"
#include "TvAddAlbumArt.h"
#include "TvAlbumArt.h"
#include "TvxShellPagesResource.h"
#include "WindowInput.h"
#include "WindowWatch.h"
#include "frmViewIDTag.h"

using namespace pagetest;
using tvtest::WhenShown;

namespace {

// Builds a PNG of the given size whose red and green follow x and y modulo 256 and whose blue is
// 128.
std::vector<uint8_t> Png(int width, int height) {
  pngtest::PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.pixel = [](int x, int y) { return std::vector<int>{x & 255, y & 255, 128}; };
  return pngtest::MakePng(spec);
}

// The caption by which the kind dialog is found while it runs its own loop.
const wchar_t kAskTitle[] = L"Tonvera: Set Album Art Description";

// The watch counts the kind list, selects index 1 and presses OK, so the dialog must return the
// second kind.
TEST(AlbumArtDialogs, KindDialogOffersTwelveKindsAndReturnsTheChosenOne) {
  int count = 0;
  WhenShown(kAskTitle, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_TV_ART_KIND);
    count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  DlgAskArtDescript ask;
  EXPECT_EQ(ask.Ask(GetModuleHandleW(nullptr), nullptr), L"Back Album Cover");
  // Acted confirms that the watch found the dialog and ran.
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_EQ(count, 12);
}

TEST(AlbumArtDialogs, ClosingTheKindDialogKeepsThePreselectedKind) {
  WhenShown(kAskTitle, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
  DlgAskArtDescript ask;
  // Closing without a choice returns the kind that was selected when the dialog opened.
  EXPECT_EQ(ask.Ask(GetModuleHandleW(nullptr), nullptr), L"Front Album Cover");
  EXPECT_TRUE(tvtest::Acted());
}

TEST(AlbumArtDialogs, ViewerClientIsThePictureRaisedTo225PlusFifty) {
  clTagList tags;
  const std::vector<uint8_t> small = Png(100, 80), large = Png(600, 400);
  tags.Add(L"_albumart_1_Front Album Cover", L"", small.data(), small.size());
  tags.Add(L"_albumart_2", L"", large.data(), large.size());
  struct Case {
    int number;
    const wchar_t* title;
    LONG width, height;
  } cases[] = {{1, L"Album Art 1 Front Album Cover", 275, 275}, {2, L"Album Art 2 ", 650, 450}};
  for (const Case& c : cases) {
    RECT client = {};
    WhenShown(c.title, [&](HWND viewer) {
      GetClientRect(viewer, &client);
      PostMessageW(viewer, WM_CLOSE, 0, 0);
    });
    const DWORD start = GetTickCount();
    frmViewIDTag::View(nullptr, tags, c.number);
    EXPECT_TRUE(tvtest::Acted()) << c.number;
    EXPECT_EQ(client.right, c.width) << c.number;
    EXPECT_EQ(client.bottom, c.height) << c.number;
    // Showing a stored picture takes at least one second before View returns.
    EXPECT_GE(GetTickCount() - start, 1000u);
  }
  const DWORD start = GetTickCount();
  frmViewIDTag::View(nullptr, tags, 3);  // missing: nothing happens
  // A number with no stored picture returns within a second and shows nothing.
  EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST(AlbumArtDialogs, AddingAJpegAsksTheKindAndNumbersAfterTheLastRow) {
  const std::wstring jpeg = std::wstring(TV_SHELL32_TEST_DATA) + L"cover120x80.jpg";
  clTagList tags;
  tv::AddedPicture added;
  WhenShown(kAskTitle, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
  // Closing the kind dialog keeps the front cover kind, which ends up in the tag name.
  ASSERT_TRUE(tv::AddAlbumArt(nullptr, GetModuleHandleW(nullptr), tags, {L"Artist", L"", L"Album Art", L""}, added,
                              jpeg));
  // With no row named "Art" and a number, the first picture gets number 1.
  EXPECT_EQ(added.number, 1);
  ASSERT_EQ(tags.Count(), 1u);
  EXPECT_EQ(tags.At(0).name, L"_albumart_1_Front Album Cover");
  EXPECT_EQ(tags.At(0).value, L"");
  EXPECT_EQ(tags.At(0).data, tvtest::ReadFileData(jpeg));

  WhenShown(kAskTitle, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(tv::AddAlbumArt(nullptr, GetModuleHandleW(nullptr), tags, {L"Album Art", L"Art 1", L"Art 2", L""}, added,
                              jpeg));
  // After rows "Art 1" and "Art 2", the new picture gets number 3.
  EXPECT_EQ(added.number, 3);
  EXPECT_EQ(tags.At(1).name, L"_albumart_3_Front Album Cover");
}

TEST(AlbumArtDialogs, CancellingTheOpenFileDialogAddsNothingSilently) {
  // Cancelling the file selector must add nothing and show no message.
  WhenShown(L"Tonvera Select Album Art", [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  clTagList tags;
  tv::AddedPicture added;
  // No path is passed, so the file selector opens first.
  EXPECT_FALSE(tv::AddAlbumArt(nullptr, GetModuleHandleW(nullptr), tags, {}, added));
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_TRUE(tags.Empty());
}

TEST(AlbumArtDialogs, EmptyOrFakeImagesAreCorrupt) {
  tvtest::TempFolder temp(L"tvart");
  const std::wstring folder = temp.Path();
  const std::wstring empty = folder + L"empty.png", fake = folder + L"fake.jpg";
  // A zero-byte file and a text file with an image extension both count as corrupt.
  ASSERT_TRUE(tvtest::WriteFileBytes(empty, nullptr, 0));
  const char text[] = "just some words, not a picture";
  ASSERT_TRUE(tvtest::WriteFileBytes(fake, text, sizeof text - 1));
  for (const std::wstring& path : {empty, fake}) {
    std::vector<uint8_t> bytes;
    // Loading alone fails with no box; only AddAlbumArt reports the error.
    EXPECT_FALSE(tv::LoadAlbumArtFile(path, bytes));
    std::wstring message;
    WhenShown(L"Tonvera", [&](HWND box) {
      // Reads the message from the box's static text control and dismisses it with OK.
      message = tvtest::WindowText(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    clTagList tags;
    tv::AddedPicture added;
    EXPECT_FALSE(tv::AddAlbumArt(nullptr, GetModuleHandleW(nullptr), tags, {}, added, path));
    EXPECT_TRUE(tvtest::Acted());
    // Both files give the same message and leave the tag list empty.
    EXPECT_EQ(message, L"Error, this image file is corrupt");
    EXPECT_TRUE(tags.Empty());
  }
}

}  // namespace
