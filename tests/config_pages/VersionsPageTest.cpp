// The "Versions" page: its three rows, its buttons, "Copy Versions to
// Clipboard", and "Check for Updates" run against a server process on
// 127.0.0.1 through to the updates dialog.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include "Clipboard.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "NWindowTable.h"
#include "PagesFixture.h"
#include "TvConfigResource.h"
#include "TvSettings.h"
#include "TvUpdateExchange.h"
#include "TvUpdateVersions.h"
#include "TvVersionsTab.h"
#include "UpdateCheck.h"
#include "WindowInput.h"
#include "WindowWatch.h"

using namespace pagetest;

namespace {

// The rectangle of a child in its parent's client coordinates.
RECT ChildRect(HWND parent, int id) {
  RECT rect = {};
  GetWindowRect(GetDlgItem(parent, id), &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Windows Sockets started as TvConfig's main starts them for the update check.
class VersionsPageTest : public PagesTest {
 protected:
  tv::clWinsock winsock_;
};

TEST_F(VersionsPageTest, ThreeRowsAndTwoButtons) {
  AddSuiteAndTestPlugins();
  MyDlg& dialog = OpenDialog();
  NDlgTabVersions& page = dialog.Versions();
  EXPECT_TRUE(IsWindowVisible(page.Handle()));
  const NValueList& list = page.List();
  EXPECT_EQ(Describe(list), (std::vector<std::wstring>{L"T|Tonvera Versions|", L"P|Tonvera Tunemill|R14",
                                                         std::wstring(L"P|Support Link|") + tv::kSupportAddress}));
  EXPECT_EQ(list.Row(2)->kind, nrkLink);
  EXPECT_NE(list.Row(1)->icon, nullptr);  // the program's icon
  EXPECT_EQ(list.RowHeight(), 37);         // at 96 dpi
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(page.Handle(), IDC_TV_CHECK_UPDATES)), L"Check for Updates");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(page.Handle(), IDC_TV_COPY_VERSIONS)), L"Copy Versions to Clipboard");
  // The buttons lie below the list, side by side, inside the page.
  RECT page_rect = {};
  GetClientRect(page.Handle(), &page_rect);
  RECT list_rect = {};
  GetWindowRect(list.Window(), &list_rect);
  MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&list_rect), 2);
  const RECT check = ChildRect(page.Handle(), IDC_TV_CHECK_UPDATES);
  const RECT copy = ChildRect(page.Handle(), IDC_TV_COPY_VERSIONS);
  EXPECT_GE(check.top, list_rect.bottom);
  EXPECT_LE(check.right, copy.left);
  EXPECT_TRUE(Inside(check, page_rect));
  EXPECT_TRUE(Inside(copy, page_rect));
}

TEST_F(VersionsPageTest, MissingVersionFileGivesAnEmptyVersion) {
  MyDlg& dialog = OpenDialog();
  EXPECT_EQ(dialog.Versions().List().Row(1)->value, L"");
}

TEST_F(VersionsPageTest, CopyPutsThePlainRowsOnTheClipboardAndShowsTheTip) {
  AddSuiteAndTestPlugins();
  MyDlg& dialog = OpenDialog();
  tvtest::ClearClipboard();
  ASSERT_TRUE(tvtest::ClickButton(dialog.Versions().Handle(), IDC_TV_COPY_VERSIONS));
  // Title and link rows give nothing.
  EXPECT_EQ(tvtest::ClipboardAnsiText(), "Tonvera Tunemill\r\nR14\r\n");
  // The tab waited until the tip had gone again.
  EXPECT_EQ(dialog.Versions().CopiedTip().Text(), L"Copied to Clipboard");
  EXPECT_FALSE(dialog.Versions().CopiedTip().IsShown());
}

// What a check driven through its message boxes and dialogs showed.
struct Seen {
  std::vector<std::wstring> messages;  // texts of the message boxes, in order
  std::vector<std::wstring> rows;      // the updates dialog's rows
  bool onScreen = false;
};

// Answers the question with Yes and records the next message box and closes it.
void AnswerYesThen(Seen& seen, std::function<void(HWND)> next) {
  tvtest::WhenShown(L"Tonvera", [&seen, next](HWND box) {
    seen.messages.push_back(tvtest::WindowText(GetDlgItem(box, 0xFFFF)));
    next(box);
    PostMessageW(box, WM_COMMAND, IDYES, 0);
  });
}

void RecordAndClose(Seen& seen) {
  tvtest::WhenShown(L"Tonvera", [&seen](HWND box) {
    seen.messages.push_back(tvtest::WindowText(GetDlgItem(box, 0xFFFF)));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
}

TEST_F(VersionsPageTest, CheckForUpdatesShowsProgramAndCodecUpdatesAndRefusesALocalLink) {
  AddSuiteAndTestPlugins();
  tvtest::HttpTestServer server(
      "HTTP/1.0 200 OK\r\n\r\n"
      "TONVERA TUNEMILL\r\nR15\r\nhttp://www.kestrune.com/tunemill.htm\r\n"
      "flac\r\n1.5\r\nfile:///C:/windows/system32/calc.exe\r\n"
      "wave\r\n2\r\nhttp://x\r\n",  // WAVE has no version file: never offered
      tvtest::HttpEnding::Close);
  tv::WriteSettingText(tv::setting::UpdateServer, L"127.0.0.1:" + std::to_wstring(server.Port()));
  MyDlg& dialog = OpenDialog();
  Seen seen;
  AnswerYesThen(seen, [&seen](HWND) {
    tvtest::WhenShown(L"Tonvera: Install Update", [&seen](HWND window) {
      seen.onScreen = cfgtest::FullyOnScreen(window);
      auto* updates = dynamic_cast<UpdateCheck*>(NWindowTable::Find(window));
      if (!updates) return;
      seen.rows = Describe(updates->List());
      // "Install" on the codec row: its link is no web address.
      RecordAndClose(seen);
      cfgtest::PressRowButton(updates->List(), cfgtest::RowNamed(updates->List(), L"FLAC"));
      PostMessageW(window, WM_COMMAND, IDOK, 0);  // "Close"
    });
  });
  ASSERT_TRUE(tvtest::ClickButton(dialog.Versions().Handle(), IDC_TV_CHECK_UPDATES));
  EXPECT_EQ(server.Request(), "GET /prog_versions.txt HTTP/1.0\r\nUser-Agent: Tonvera Updater\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_TRUE(seen.onScreen);
  // Program updates first, an empty row, then the codec updates, in the records' order.
  EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"T|Updates Available|", L"C|Program Updates|",
                                                  L"P|Tonvera Tunemill|Update to: R15|button Install", L"P||",
                                                  L"C|Codec Updates|", L"P|FLAC|Update to: 1.5|button Install"}));
  EXPECT_EQ(seen.messages, (std::vector<std::wstring>{tv::UpdateQuestionText(),
                                                      tv::NotWebAddressText(L"file:///C:/windows/system32/calc.exe")}));
  EXPECT_TRUE(IsWindow(dialog.Handle()));
}

TEST_F(VersionsPageTest, NotFoundGivesTheConnectionMessage) {
  tvtest::HttpTestServer server("HTTP/1.0 404 Not Found\r\n\r\nflac\r\n1.5\r\nhttp://x\r\n", tvtest::HttpEnding::Close);
  tv::WriteSettingText(tv::setting::UpdateServer, L"127.0.0.1:" + std::to_wstring(server.Port()));
  MyDlg& dialog = OpenDialog();
  Seen seen;
  AnswerYesThen(seen, [&seen](HWND) { RecordAndClose(seen); });
  ShowTab(1);
  ASSERT_TRUE(tvtest::ClickButton(dialog.Codecs().Handle(), IDC_TV_CHECK_UPDATES));  // the Codecs tab's button
  EXPECT_EQ(seen.messages, (std::vector<std::wstring>{tv::UpdateQuestionText(), tv::UpdateConnectionFailedText()}));
}

}  // namespace
