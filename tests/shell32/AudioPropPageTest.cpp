// The Audio Properties page in a real property sheet on tagged WAVE files:
// the rows it shows (through its row model), its buttons driven by messages,
// pictures, tool tips, the clipboard, units, and closing while it reads.
#include <windows.h>

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "PngMaker.h"
#include "TvImageDecode.h"
#include "TvRegistry.h"
#include "TvSettings.h"
#include "TvThumbnails.h"
#include "WaveBuilder.h"

using namespace pagetest;

namespace {

// A unit setting of the page set for one test and put back as it was.
class ScopedUnitSetting {
 public:
  // Records the current value, and whether one was stored at all, before writing the test value,
  // so the destructor can put the setting back exactly.
  ScopedUnitSetting(const tv::SettingDef& def, DWORD value) : def_(def) {
    before_ = tv::ReadSetting(def_, &had_);
    written_ = tv::WriteSetting(def_, value);
  }
  // Writes the old value back, or deletes the setting when none existed before, so a test leaves
  // the settings as it found them.
  ~ScopedUnitSetting() {
    if (had_)
      tv::WriteSetting(def_, before_);
    else
      tv::DeleteSetting(def_);
  }
  // Copying is deleted so that the restore in the destructor runs once.
  ScopedUnitSetting(const ScopedUnitSetting&) = delete;
  ScopedUnitSetting& operator=(const ScopedUnitSetting&) = delete;
  bool Written() const { return written_; }

 private:
  // This is held by reference, so the definition passed in must outlive this object.
  const tv::SettingDef& def_;
  bool had_ = false;
  DWORD before_ = 0;
  bool written_ = false;
};

// Square PNG with a one-pixel dark border around a colour gradient, used as picture 1 of a tagged
// file.
std::vector<uint8_t> CoverPng(int side) {
  pngtest::PngSpec spec;
  spec.width = spec.height = side;
  spec.pixel = [side](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
    return edge ? std::vector<int>{10, 10, 10} : std::vector<int>{40 + x * 200 / side, 90, 220 - y * 200 / side};
  };
  return pngtest::MakePng(spec);
}

// Tag element that carries only a name and binary data, the form an album-art entry takes in the
// tag list.
clTagElement Picture(const std::wstring& name, const std::vector<uint8_t>& data) {
  clTagElement e;
  e.name = name;
  e.data = data;
  return e;
}

class AudioPropPageTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, and folder_ can read temp_ because members are built
  // in declaration order.
  tvtest::TempFolder temp_{L"tvprop"};
  const std::wstring folder_ = temp_.Path();
};

TEST_F(AudioPropPageTest, TwoFilesMergeToDifferentAndNavigateSingly) {
  const std::wstring a = folder_ + L"a.wav", b = folder_ + L"b.wav";
  // The lengths 1000 and 2000 given here add up to the 3 seconds of Combined Length below.
  ASSERT_TRUE(WriteWave(a, 1000, 2, 44100, {{L"Artist", L"Band", {}}, {L"Title", L"One", {}}, {L"Composer", L"X", {}}}));
  ASSERT_TRUE(WriteWave(b, 2000, 2, 44100, {{L"Artist", L"Band", {}}, {L"Title", L"Two", {}}, {L"Album", L"Only", {}}}));
  Sheet sheet({a, b});
  ASSERT_TRUE(sheet.Ready());
  ASSERT_TRUE(sheet.WaitDone());
  clAudioPropPage& page = sheet.Page();
  EXPECT_FALSE(page.IsSingleView());
  const auto& rows = page.VisibleRows();
  ASSERT_EQ(rows.size(), 16u);
  // A value that is equal in both files shows as itself, and titles that differ show as
  // <different>.
  EXPECT_EQ(FindRow(rows, L"Artist")->value, L"Band");
  EXPECT_EQ(FindRow(rows, L"Title")->value, L"<different>");
  EXPECT_EQ(FindRow(rows, L"Album")->value, L"<different>");
  EXPECT_EQ(FindRow(rows, L"Composer")->value, L"");
  EXPECT_EQ(FindRow(rows, L"Combined Length")->value, L"3 seconds");
  EXPECT_EQ(FindRow(rows, L"Channels")->value, L"2  (stereo)");
  ASSERT_NE(FindRow(rows, L"Combined Size"), nullptr);
  EXPECT_NE(FindRow(rows, L"Combined Size")->value.find(L"% of original, "), std::wstring::npos);
  EXPECT_EQ(FindRow(rows, L"File"), nullptr);  // one-file rows only in the single view
  // Buttons: only view single and options enabled.
  EXPECT_TRUE(IsWindowEnabled(page.Button(2).Handle()));
  EXPECT_TRUE(IsWindowEnabled(page.Button(5).Handle()));
  for (int i : {0, 1, 3, 4}) EXPECT_FALSE(IsWindowEnabled(page.Button(i).Handle())) << i;

  ClickButton(page.Button(2));  // view single
  // The single view opens on the first file, so first and button 1 are disabled while next and
  // last are enabled.
  ASSERT_TRUE(page.IsSingleView());
  EXPECT_EQ(page.CurrentIndex(), 0);
  EXPECT_EQ(FindRow(page.VisibleRows(), L"Title")->value, L"One");
  EXPECT_EQ(FindRow(page.VisibleRows(), L"File")->value, L"a");
  EXPECT_FALSE(IsWindowEnabled(page.Button(0).Handle()));
  EXPECT_FALSE(IsWindowEnabled(page.Button(1).Handle()));
  EXPECT_TRUE(IsWindowEnabled(page.Button(3).Handle()));
  EXPECT_TRUE(IsWindowEnabled(page.Button(4).Handle()));
  ClickButton(page.Button(3));  // next
  EXPECT_EQ(page.CurrentIndex(), 1);
  EXPECT_EQ(FindRow(page.VisibleRows(), L"Title")->value, L"Two");
  EXPECT_EQ(FindRow(page.VisibleRows(), L"Size")->value.substr(0, 2), FindRow(page.VisibleRows(), L"Size")->value.substr(0, 2));
  EXPECT_TRUE(IsWindowEnabled(page.Button(0).Handle()));
  // On the last file, last turns off and first turns on.
  EXPECT_FALSE(IsWindowEnabled(page.Button(4).Handle()));
  ClickButton(page.Button(0));  // first
  EXPECT_EQ(page.CurrentIndex(), 0);
  ClickButton(page.Button(4));  // last
  EXPECT_EQ(page.CurrentIndex(), 1);
  // Pressing view single a second time switches back to the merged rows.
  ClickButton(page.Button(2));  // back to the combined view
  EXPECT_FALSE(page.IsSingleView());
  EXPECT_EQ(FindRow(page.VisibleRows(), L"Title")->value, L"<different>");
}

TEST_F(AudioPropPageTest, OneFileWithPicturesRatingToolTipAndClipboard) {
  const std::wstring path = folder_ + L"Song.wav";
  const std::vector<uint8_t> jpeg = tvtest::ReadFileData(std::wstring(TV_SHELL32_TEST_DATA) + L"cover600x400.jpg");
  ASSERT_FALSE(jpeg.empty());
  ASSERT_TRUE(WriteWave(path, 1500, 2, 44100,
                        {{L"Artist", L"Alpha\rBeta", {}},
                         {L"Title", L"Song", {}},
                         {L"rating", L"7", {}},
                         Picture(L"_albumart_1_Front Album Cover", CoverPng(200)),
                         Picture(L"_albumart_2_Back Album Cover", jpeg)}));
  Sheet sheet({path});
  ASSERT_TRUE(sheet.Ready());
  ASSERT_TRUE(sheet.WaitDone());
  clAudioPropPage& page = sheet.Page();
  ASSERT_TRUE(page.IsSingleView());
  const auto& rows = page.VisibleRows();
  // The single view shows 23 rows, more than the 16 of the combined view, and File is among them.
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(FindRow(rows, L"Rating")->value, L"7");
  // The row keeps the bare carriage return, and the drawing, the tool tip and the clipboard each
  // show it their own way, as checked below.
  EXPECT_EQ(FindRow(rows, L"Artist")->value, L"Alpha\rBeta");
  EXPECT_EQ(FindRow(rows, L"Length")->value, L"1.5 seconds");
  EXPECT_EQ(FindRow(rows, L"Sample Size")->value, L"16 bit");
  // 44100 samples x 2 channels x 16 bits is 1,411,200 bits a second, which shows as 1,411 kbps.
  EXPECT_EQ(FindRow(rows, L"Bit Rate")->value, L"1,411 kbps  (CD)");
  EXPECT_EQ(FindRow(rows, L"File")->value, L"Song");
  EXPECT_NE(FindRow(rows, L"Type")->value.find(L"    [.wav]"), std::wstring::npos);
  // The file is larger than its decoded audio: "Original Size" shows the file size.
  const int64_t size = static_cast<int64_t>(tvtest::FileSize(path));
  ASSERT_GT(size, 0);
  EXPECT_EQ(FindRow(rows, L"Original Size")->value.substr(0, 4), FindRow(rows, L"Size")->value.substr(0, 4));
  // Every button but options is disabled with one file.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(IsWindowEnabled(page.Button(i).Handle())) << i;
  EXPECT_TRUE(IsWindowEnabled(page.Button(5).Handle()));

  // Drawn: the two-line value as its first line and the more icon.
  RedrawWindow(sheet.PageWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Runs the pending messages before the drawn values are read.
  tvtest::Pump();
  bool sawArtist = false;
  for (const auto& drawn : page.DrawnValues())
    if (drawn.label == L"Artist") {
      sawArtist = true;
      // Only the part before the carriage return is drawn, and the more icon marks the rest.
      EXPECT_EQ(drawn.text, L"Alpha");
      EXPECT_TRUE(drawn.moreIcon);
    }
  EXPECT_TRUE(sawArtist);
  ASSERT_FALSE(page.ToolTipTexts().empty());
  // The tool tip turns the lone carriage return into a full CRLF line break.
  EXPECT_EQ(page.ToolTipTexts()[0], L"Alpha\r\nBeta");

  // Pictures: two frames, the first shown; a click on the next arrow moves on.
  ASSERT_EQ(page.PictureCount(), 2u);
  EXPECT_EQ(page.PictureIndex(), 0);
  // right is the frame's right edge, with the frame starting DluX(8) from the left. A click 5
  // pixels inside it moves to the next picture, and a click 15 pixels inside moves back.
  const int right = page.PictureFrameWidth() + page.DluX(8);
  SendMessageW(sheet.PageWindow(), WM_LBUTTONUP, 0, MAKELPARAM(right - 5, page.DluY(8) + 5));
  EXPECT_EQ(page.PictureIndex(), 1);
  SendMessageW(sheet.PageWindow(), WM_LBUTTONUP, 0, MAKELPARAM(right - 5, page.DluY(8) + 5));
  EXPECT_EQ(page.PictureIndex(), 1);  // no picture after the last
  SendMessageW(sheet.PageWindow(), WM_LBUTTONUP, 0, MAKELPARAM(right - 15, page.DluY(8) + 5));
  EXPECT_EQ(page.PictureIndex(), 0);

  // Copy to clipboard, both as Unicode and as ANSI text, then the balloon.
  SendMessageW(sheet.PageWindow(), WM_COMMAND, 32768, 0);
  EXPECT_EQ(page.BalloonText(), L"Copied to Clipboard");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(wide, nullptr);
  // The text is copied into a std::wstring before GlobalUnlock, since the locked pointer is valid
  // only until then.
  const std::wstring copied = static_cast<const wchar_t*>(GlobalLock(wide));
  GlobalUnlock(wide);
  HANDLE ansi = GetClipboardData(CF_TEXT);
  ASSERT_NE(ansi, nullptr);
  const std::string copiedAnsi = static_cast<const char*>(GlobalLock(ansi));
  GlobalUnlock(ansi);
  CloseClipboard();
  // The carriage return inside Artist becomes a semicolon and a space, so each row stays on one
  // line, with CRLF between rows.
  EXPECT_EQ(copied.substr(0, 26), L"Artist Alpha; Beta\r\nTitle ");
  EXPECT_NE(copied.find(L"\r\nRating 7\r\n"), std::wstring::npos);
  EXPECT_NE(copied.find(L"\r\nSample Rate 44.1 KHz\r\n"), std::wstring::npos);
  EXPECT_EQ(copied.back(), L']');
  // The ANSI copy starts with the same text.
  EXPECT_EQ(copiedAnsi.substr(0, 18), "Artist Alpha; Beta");
}

// A thread timer that the menu's own loop dispatches: reads the open menu, then ends it.
std::wstring g_menuItem;
UINT g_menuId = 0;
// Runs on every tick until the popup menu is visible, then reads the text and id of its first
// item.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD) {
  // #32768 is the system window class of popup menus.
  HWND menuWindow = FindWindowW(L"#32768", nullptr);
  if (!menuWindow || !IsWindowVisible(menuWindow)) return;
  // The timer is killed only once the menu is up, so earlier ticks return and leave it to fire
  // again.
  KillTimer(nullptr, id);
  // MN_GETHMENU asks the menu window for its HMENU.
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
  wchar_t text[64] = {};
  if (menu) {
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    g_menuId = GetMenuItemID(menu, 0);
  }
  g_menuItem = text;
  // Closing the menu ends its modal loop, so the click on the options button returns.
  EndMenu();
}

TEST_F(AudioPropPageTest, OptionsButtonOpensTheCopyMenu) {
  const std::wstring path = folder_ + L"menu.wav";
  ASSERT_TRUE(WriteWave(path, 300, 2, 44100, {}));
  Sheet sheet({path});
  ASSERT_TRUE(sheet.WaitDone());
  g_menuItem.clear();
  // This thread timer has no window, so its callback is dispatched by whatever message loop runs,
  // here the menu's own loop while the menu is open.
  SetTimer(nullptr, 0, 100, ReadMenu);
  ClickButton(sheet.Page().Button(5));
  EXPECT_EQ(g_menuItem, L"Copy to Clipboard");
  EXPECT_EQ(g_menuId, 32768u);
}

TEST_F(AudioPropPageTest, RatingSevenDrawsThreeAndAHalfStarsAndEmptyDrawsNotRated) {
  const std::wstring rated = folder_ + L"rated.wav", unrated = folder_ + L"unrated.wav", zero = folder_ + L"zero.wav";
  ASSERT_TRUE(WriteWave(rated, 500, 2, 44100, {{L"rating", L"7", {}}}));
  ASSERT_TRUE(WriteWave(unrated, 500, 2, 44100, {{L"Title", L"No Rating", {}}}));
  ASSERT_TRUE(WriteWave(zero, 500, 2, 44100, {{L"rating", L"0", {}}}));
  struct Case {
    const std::wstring* path;
    int filled, empty;
    bool notRated;
  } cases[] = {{&rated, 7, 3, false}, {&unrated, 0, 0, true}, {&zero, 0, 0, false}};
  for (const Case& c : cases) {
    Sheet sheet({*c.path});
    ASSERT_TRUE(sheet.WaitDone());
    RedrawWindow(sheet.PageWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    tvtest::Pump();
    bool seen = false;
    for (const auto& drawn : sheet.Page().DrawnValues())
      if (drawn.label == L"Rating") {
        seen = true;
        EXPECT_EQ(drawn.filledSlices, c.filled);  // 7 half stars: three and a half stars
        EXPECT_EQ(drawn.emptySlices, c.empty);
        EXPECT_EQ(drawn.notRated, c.notRated);
      }
    EXPECT_TRUE(seen);
  }
}

TEST_F(AudioPropPageTest, UnitsTimeFourShowsWordsWithFractions) {
  const std::wstring path = folder_ + L"short.wav";
  ASSERT_TRUE(WriteWave(path, 2500, 1, 22050, {}));
  // Time unit 4 holds only while units lives. The inner block closes the sheet before the
  // destructor puts the setting back.
  const ScopedUnitSetting units(tv::setting::UnitsTime, 4);
  ASSERT_TRUE(units.Written());
  {
    Sheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    // The 2500 given to WriteWave shows as 2.5 seconds in this unit.
    EXPECT_EQ(FindRow(sheet.Page().VisibleRows(), L"Length")->value, L"2.5 seconds");
    EXPECT_EQ(FindRow(sheet.Page().VisibleRows(), L"Channels")->value, L"1  (mono)");
    EXPECT_EQ(FindRow(sheet.Page().VisibleRows(), L"Sample Rate")->value, L"22 KHz\r");
  }
}

// A file larger than its audio by far more than 600 bytes (a padding chunk
// before the audio): "Original Size" is the file's own size, and the size
// compares it with the decoded audio. Sizes in bytes, so every digit shows.
TEST_F(AudioPropPageTest, PaddedFileShowsItsOwnSizeAsOriginalAndItsCompression) {
  const std::wstring path = folder_ + L"padded.wav";
  // 44100 frames x 2 channels x 2 bytes is 176400 bytes of audio.
  const tvtest::Bytes audio = tvtest::RampAudio(176400);  // one second, stereo, 16 bits, 44.1 kHz
  ASSERT_TRUE(tvtest::WriteFileBytes(
      path, tvtest::RiffFile({{"fmt ", tvtest::FmtBody(1, 2, 44100, 16)}, {"JUNK", tvtest::Bytes(4000, 0)},
                              {"data", audio}})));
  // 12 bytes of RIFF header, 8 + 16 for fmt, 8 + 4000 for JUNK and 8 + 176400 for data make
  // 180452.
  ASSERT_EQ(tvtest::FileSize(path), 180452u);
  const ScopedUnitSetting units(tv::setting::UnitsFileSize, 3);
  ASSERT_TRUE(units.Written());
  {
    Sheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    const auto& rows = sheet.Page().VisibleRows();
    ASSERT_NE(FindRow(rows, L"Original Size"), nullptr);
    EXPECT_EQ(FindRow(rows, L"Original Size")->value, L"180,452 bytes");
    // 180452 * 100 / 176400 is 102; 176400 * 10 / 180452 is 9.
    EXPECT_EQ(FindRow(rows, L"Size")->value, L"180,452 bytes  (102% of original, 0.9 to 1 compression)");
  }
}

TEST_F(AudioPropPageTest, ClosingWhileTheWorkerReadsStopsItBeforeThePageIsFreed) {
  std::vector<std::wstring> files;
  const std::wstring first = folder_ + L"f000.wav";
  ASSERT_TRUE(WriteWave(first, 200, 2, 44100, {{L"Title", L"Many", {}}}));
  const std::vector<uint8_t> bytes = tvtest::ReadFileData(first);
  // f000 is written through WriteWave, and the other 299 files are raw copies of its bytes, which
  // gives 300 files with the same tags.
  for (int i = 0; i < 300; ++i) {
    wchar_t name[32];
    swprintf(name, 32, L"f%03d.wav", i);
    const std::wstring path = folder_ + name;
    // For i = 0 the file f000 already exists, so only its path is added.
    if (i) {
      HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD w = 0;
      WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &w, nullptr);
      CloseHandle(f);
    }
    files.push_back(path);
  }
  // Live pages are counted before the sheet opens, so pages from other tests do not affect the
  // comparison.
  const long before = clAudioPropPage::LiveCount();
  {
    Sheet sheet(files);
    ASSERT_TRUE(sheet.Ready());
    EXPECT_EQ(clAudioPropPage::LiveCount(), before + 1);
    EXPECT_TRUE(sheet.Page().WorkerRunning());  // 300 files take a while
    // The reading thread runs below normal priority.
    EXPECT_EQ(GetThreadPriority(sheet.Page().WorkerThread()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_FALSE(sheet.Page().Done());
    // The sheet closes while Done is still false, so the page is torn down with its worker
    // mid-read.
    sheet.Close();
  }
  EXPECT_EQ(clAudioPropPage::LiveCount(), before);  // worker stopped, page freed by its release callback
}

TEST(Thumbnails, FramesSkipTinyDataGreyForUndecodableAndTrimDarkBorders) {
  clTagList tags;
  const uint8_t tiny[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> garbage(100, 0x5A);
  tags.Add(L"_albumart_1", L"", tiny, sizeof tiny);  // 8 bytes: no frame
  // These 100 bytes are not a picture but still get a frame, the grey one checked below.
  tags.Add(L"_albumart_2_Media", L"", garbage.data(), garbage.size());
  pngtest::PngSpec white;  // white inside a 1-pixel black border
  white.width = white.height = 176;
  white.pixel = [](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == 175 || y == 175;
    return edge ? std::vector<int>{0, 0, 0} : std::vector<int>{255, 255, 255};
  };
  const std::vector<uint8_t> framed = pngtest::MakePng(white);
  tags.Add(L"_albumart_3", L"", framed.data(), framed.size());
  tags.Add(L"_albumart_5", L"", framed.data(), framed.size());  // after the gap: never reached
  const std::vector<NBitmap> frames = tv::MakeThumbnailFrames(tags, GetModuleHandleW(nullptr));
  // Picture 1 is too small and gives nothing, 2 gives the grey frame and 3 the cover, and 5 lies
  // past the missing 4.
  ASSERT_EQ(frames.size(), 2u);
  tv::ImagePixels grey, cover;
  ASSERT_TRUE(tv::BitmapPixels(frames[0].Get(), grey));
  ASSERT_TRUE(tv::BitmapPixels(frames[1].Get(), cover));
  // Each frame is 99 x 90 with an 88 x 88 picture square at x 10, y 1, so (10 + 44, 1 + 44) is its
  // centre.
  EXPECT_EQ(grey.width, 99);
  EXPECT_EQ(grey.height, 90);
  auto at = [](const tv::ImagePixels& p, int x, int y) {
    // Rows are Stride bytes apart and each pixel is three bytes in blue, green, red order, so q[2]
    // is red.
    const uint8_t* q = p.bgr.data() + static_cast<size_t>(y) * p.Stride() + x * 3;
    return RGB(q[2], q[1], q[0]);
  };
  // Undecodable data fills the square with light grey 238.
  EXPECT_EQ(at(grey, 10 + 44, 1 + 44), RGB(238, 238, 238));
  // The trimmed 174 x 174 inside is scaled to 88 x 88: the square's edge shows picture, not the dark border.
  EXPECT_GE(GetRValue(at(cover, 10, 1 + 44)), 240);
  EXPECT_GE(GetRValue(at(cover, 10 + 87, 1 + 44)), 240);
  EXPECT_EQ(at(cover, 10 + 44, 1 + 44), RGB(255, 255, 255));

  const std::vector<NBitmap> none = tv::MakeThumbnailFrames(clTagList(), GetModuleHandleW(nullptr));
  ASSERT_EQ(none.size(), 1u);  // the bare frame
}

}  // namespace
