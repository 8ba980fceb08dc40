// The ID-Tag page (in a real property sheet) on a FLAC file made by the
// native flac tool: a title typed into its row and a picture added with
// "Add Album Art" (the open-file dialog and the kind asked), written by
// Apply through the FLAC decoder plug-in beside this program, then read back
// through the plug-in. flac_tag_page.sh prepares the file and checks the
// result with metaflac and flac -t; the folder comes in TV_FLAC_PAGE_DIR.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FileBytes.h"
#include "TagPageFixture.h"
#include "TvAlbumArt.h"

using namespace tagtest;

namespace {

std::wstring WorkFolder() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"TV_FLAC_PAGE_DIR", folder, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(folder) + L"\\" : std::wstring();
}

HWND OwnWindow(const wchar_t* title) {
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, title); window;
       window = FindWindowExW(nullptr, window, nullptr, title)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Answers the two dialogs "Add Album Art" shows, from a thread of its own
// while the page's modal loops run: the picture's path into the open-file
// dialog, then the kind dialog closed (the front cover).
class ArtDialogs {
 public:
  explicit ArtDialogs(const std::wstring& picture) : picture_(picture), thread_([this] { Run(); }) {}
  ~ArtDialogs() {
    stop_ = true;
    thread_.join();
  }
  bool fileAnswered = false, kindAnswered = false;

 private:
  void Run() {
    while (!stop_) {
      if (HWND open = OwnWindow(L"Tonvera Select Album Art"); open && !fileAnswered) {
        Sleep(300);  // the dialog fills its folder view first
        // The file name box: a combo box in the explorer-style template, an edit box in the older one.
        for (int id : {0x47C, 0x480}) SetDlgItemTextW(open, id, picture_.c_str());
        fileAnswered = true;
        PostMessageW(open, WM_COMMAND, IDOK, 0);
      }
      if (HWND kind = OwnWindow(L"Tonvera: Set Album Art Description"); kind && !kindAnswered) {
        kindAnswered = true;
        PostMessageW(kind, WM_CLOSE, 0, 0);
      }
      Sleep(50);
    }
  }
  std::wstring picture_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(FlacTagPage, TitleAndPictureWrittenToAFlacFile) {
  const std::wstring folder = WorkFolder();
  ASSERT_FALSE(folder.empty()) << "TV_FLAC_PAGE_DIR names the folder flac_tag_page.sh prepared";
  const std::wstring flac = folder + L"page.flac", picture = folder + L"cover.png";
  ASSERT_TRUE(tvtest::FileExists(flac));
  const clTagList before = ReadBack(flac);
  EXPECT_EQ(ValueIn(before, L"Title"), L"Native Title");
  EXPECT_EQ(tv::FindPicture(before, 1), nullptr);
  {
    TagSheet sheet({flac});
    ASSERT_TRUE(sheet.Ready());
    ASSERT_TRUE(sheet.WaitDone());
    clIDTagPage& page = sheet.Page();
    ASSERT_TRUE(page.IsSingleView());
    EXPECT_EQ(RowValue(page, L"Title"), L"Native Title");
    EXPECT_EQ(RowValue(page, L"Artist"), L"One; Two");
    Type(page, L"Title", L"Written by the page");

    int addRow = -1;
    const std::vector<tv::TagRow> rows = page.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].button == tv::kAddAlbumArtButton) addRow = int(i);
    ASSERT_GE(addRow, 0);
    page.ValueList().SelectRow(addRow);
    tvtest::Pump();
    HWND button = page.ValueList().RowButtonWindow();
    ASSERT_NE(button, nullptr);
    {
      ArtDialogs dialogs(picture);
      SendMessageW(button, BM_CLICK, 0, 0);  // returns when both dialogs are done
      tvtest::Pump();
      EXPECT_TRUE(dialogs.fileAnswered);
      EXPECT_TRUE(dialogs.kindAnswered);
    }
    EXPECT_EQ(RowValue(page, L"Art 1"), L"Front Album Cover");
    pagetest::WriteWindowShot(sheet.Window(), L"idtag_flac", 96);
    sheet.Apply();
    EXPECT_EQ(page.LastFailureMessage(), L"");
  }
  const clTagList after = ReadBack(flac);
  EXPECT_EQ(ValueIn(after, L"Title"), L"Written by the page");
  EXPECT_EQ(ValueIn(after, L"Artist"), L"One\rTwo");
  const clTagElement* art = tv::FindPicture(after, 1);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->name, L"_albumart_1_Front Album Cover");
  EXPECT_EQ(art->data, tvtest::ReadFileData(picture));
}

}  // namespace
