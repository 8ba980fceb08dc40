// Pictures of the page for a person to look at, left in the build tree's
// tests folder: one file with two pictures, and five files combined, at 96
// dpi in the property sheet and at 144 dpi as the page alone.
#include <windows.h>

#include <gtest/gtest.h>

#include "NScreen.h"
#include "PageFixture.h"
#include "PngMaker.h"

using namespace pagetest;

namespace {

// PNG with a 2-pixel dark border, a yellow disc and a gradient. The disc holds every point whose
// squared distance from the centre is under side squared / 10, a radius of about 95 for side 300.
std::vector<uint8_t> Cover(int side) {
  pngtest::PngSpec spec;
  spec.width = spec.height = side;
  spec.pixel = [side](int x, int y) {
    const bool edge = x < 2 || y < 2 || x >= side - 2 || y >= side - 2;
    const int d = (x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2);
    if (edge) return std::vector<int>{5, 5, 5};
    if (d < side * side / 10) return std::vector<int>{250, 200, 40};
    return std::vector<int>{30 + x * 150 / side, 60, 160 - y * 100 / side};
  };
  return pngtest::MakePng(spec);
}

class AudioPropShots : public ::testing::Test {
 protected:
  void SetUp() override {
    // Picture 1 is a 300-pixel PNG and picture 2 the 600 x 400 JPEG test file, so the shot shows a
    // picture of each kind.
    clTagElement front{L"_albumart_1_Front Album Cover", L"", Cover(300)};
    clTagElement back{L"_albumart_2_Back Album Cover", L"",
                      tvtest::ReadFileData(std::wstring(TV_SHELL32_TEST_DATA) + L"cover600x400.jpg")};
    single_ = folder_ + L"Northern Lights.wav";
    // A long artist name, a rating and a two-line composer give the one-file shot varied rows to
    // draw.
    ASSERT_TRUE(WriteWave(single_, 187000 / 40, 2, 44100,
                          {{L"Artist", L"The Quiet Harbour Orchestra and Friends of the Night", {}},
                           {L"Title", L"Northern Lights", {}},
                           {L"Album", L"Tidal Maps", {}},
                           {L"Track", L"3", {}},
                           {L"Disc", L"1", {}},
                           {L"Genre", L"Ambient", {}},
                           {L"Year", L"2024", {}},
                           {L"rating", L"7", {}},
                           {L"Composer", L"A. Marsh\rB. Lindqvist", {}},
                           front,
                           back}));
    const wchar_t* titles[5] = {L"Dawn", L"Harbour", L"Gulls", L"Fog", L"Lanterns"};
    for (int i = 0; i < 5; ++i) {
      const std::wstring path = folder_ + std::to_wstring(i + 1) + L" " + titles[i] + L".wav";
      // The lengths grow as 1000, 1700, 2400, 3100 and 3800, and only the fifth file uses 48000,
      // so Sample Rate shows <different> in the combined view.
      ASSERT_TRUE(WriteWave(path, 1000 + 700 * i, 2, i == 4 ? 48000 : 44100,
                            {{L"Artist", L"The Quiet Harbour Orchestra", {}},
                             {L"Album", L"Tidal Maps", {}},
                             {L"Title", titles[i], {}},
                             {L"Year", L"2024", {}}}));
      five_.push_back(path);
    }
  }
  void TearDown() override {
    // Sets the dpi back to 0 after each test, so the next one does not start at 96 or 144.
    NSetScreenDpi(0);
  }
  tvtest::TempFolder temp_{L"tvshots"};
  const std::wstring folder_ = temp_.Path();
  std::wstring single_;
  std::vector<std::wstring> five_;
};

TEST_F(AudioPropShots, At96DotsPerInchInThePropertySheet) {
  NSetScreenDpi(96);
  {
    // Each sheet lives in its own block, so it is closed before the next one opens.
    Sheet sheet({single_});
    ASSERT_TRUE(sheet.WaitDone());
    EXPECT_EQ(sheet.Page().PictureCount(), 2u);
    EXPECT_TRUE(WriteWindowShot(sheet.Window(), L"audioprop_one_file", 96));
  }
  {
    Sheet sheet(five_);
    ASSERT_TRUE(sheet.WaitDone());
    // The titles differ across the five files while the artist, album and year are shared.
    EXPECT_EQ(FindRow(sheet.Page().VisibleRows(), L"Title")->value, L"<different>");
    EXPECT_EQ(FindRow(sheet.Page().VisibleRows(), L"Sample Rate")->value, L"<different>");
    EXPECT_TRUE(WriteWindowShot(sheet.Window(), L"audioprop_five_files", 96));
    ClickButton(sheet.Page().Button(2));  // view single, then the second file
    ClickButton(sheet.Page().Button(3));
    EXPECT_EQ(sheet.Page().CurrentIndex(), 1);
    EXPECT_TRUE(
        WriteWindowShot(sheet.Window(), L"audioprop_five_files_single", 96));
  }
}

TEST_F(AudioPropShots, At144DotsPerInchThePageAlone) {
  NSetScreenDpi(144);
  {
    // ScaledPage builds the page alone at 144 dpi, so the shot is taken of the page window rather
    // than of a property sheet.
    ScaledPage page({single_}, 144);
    ASSERT_TRUE(page.Ready());
    ASSERT_TRUE(page.WaitDone());
    EXPECT_TRUE(WriteWindowShot(page.Page().Handle(), L"audioprop_one_file", 144));
  }
  {
    // The combined view of the five files is taken at the same dpi for comparison with the 96 dpi
    // shot.
    ScaledPage page(five_, 144);
    ASSERT_TRUE(page.Ready());
    ASSERT_TRUE(page.WaitDone());
    EXPECT_TRUE(
        WriteWindowShot(page.Page().Handle(), L"audioprop_five_files", 144));
  }
}

}  // namespace
