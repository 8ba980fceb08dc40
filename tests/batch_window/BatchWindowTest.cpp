// The batch converter window: start folder, folder marks clicked on the
// tree, file check boxes, the context menu's commands, sorting, Refresh,
// Reset, placement and divider, and the status line.
#include <windows.h>
#include <commctrl.h>

#include "BatchWindowFixture.h"
#include "ChildProcess.h"
#include "FileBytes.h"
#include "TextBytes.h"
#include "TvBatchPaths.h"
#include "TvBatchResource.h"
#include "TvBatchShell.h"
#include "TvFile.h"
#include "TvSettings.h"
#include "WindowPump.h"
#include "WindowWatch.h"

using namespace batchtest;
namespace s = tv::setting;

namespace {

using Names = std::vector<std::wstring>;
using Checks = std::vector<bool>;

TEST_F(BatchWindowTest, TheStartFolderIsMarkedForConversionAndListed) {
  // Opening on the music folder marks it 4 and makes it the only recursive folder.
  frmMain& window = Open(Music());
  wchar_t caption[64] = {};
  GetWindowTextW(window.Handle(), caption, 64);
  EXPECT_STREQ(L"Tonvera Batch Converter", caption);
  EXPECT_EQ(4, StateImage(Music()));
  EXPECT_EQ(Names{Music()}, window.Selection().RecursiveFolders().Items());
  // Every root reports one child whatever it holds, so each root shows an expand button.
  for (HTREEITEM root = window.Tree().FirstChild(TVI_ROOT); root; root = window.Tree().NextSibling(root)) {
    TVITEMW shown = {};
    shown.mask = TVIF_CHILDREN;
    shown.hItem = root;
    TreeView_GetItem(window.Tree().Handle(), &shown);
    EXPECT_EQ(1, shown.cChildren) << window.Tree().ItemText(root);  // roots always show an expand button
  }
  // The folder's audio files only, by name, all checked; "e.WAV" lives in Other.
  EXPECT_EQ((Names{L"a", L"b"}), ListedNames());
  EXPECT_EQ((Checks{true, true}), ListedChecks());
  // Only the levels above the folder were expanded on the way down. The folder's own children
  // appear only after ExpandFolder.
  EXPECT_EQ(nullptr, window.Tree().FirstChild(Item(Music())));  // the folder itself is not expanded
  // Its sub-folders inherit the mark when they are shown.
  window.ExpandFolder(Item(Music()));
  EXPECT_EQ(4, StateImage(Music() + L"Album"));
  EXPECT_EQ(4, StateImage(Music() + L"Other"));
  // Below the roots only a folder with sub-folders shows an expand button:
  // Album holds Disc, Other holds only a file.
  for (const auto& folder : {std::make_pair(L"Album", 1), std::make_pair(L"Other", 0)}) {
    TVITEMW shown = {};
    shown.mask = TVIF_CHILDREN;
    shown.hItem = Item(Music() + folder.first);
    ASSERT_NE(nullptr, shown.hItem);
    TreeView_GetItem(window.Tree().Handle(), &shown);
    // Narrow turns the wide folder name into text for the failure message.
    EXPECT_EQ(folder.second, shown.cChildren) << tvtest::Narrow(folder.first);
  }
  // Column 2 holds the type name.
  EXPECT_FALSE(window.List().ItemText(0, 2).empty());  // the type name
  // Two files are shown, both checked, in the start folder.
  EXPECT_NE(std::wstring::npos, window.StatusText().find(L"2 Audio Files Shown ("));
  EXPECT_NE(std::wstring::npos, window.StatusText().find(L", 2 Files Selected ("));
  EXPECT_NE(std::wstring::npos, window.StatusText().find(L" in Folder: " + Music()));
}

TEST_F(BatchWindowTest, AQuotedStartFolderFindsNothingAndExpandsNothing) {
  // Quotes make the first step start with a quote, so no root matches and nothing is selected or
  // expanded.
  frmMain& window = Open(L"\"" + Music() + L"\"");
  EXPECT_TRUE(window.Selection().RecursiveFolders().Empty());
  for (HTREEITEM root = window.Tree().FirstChild(TVI_ROOT); root; root = window.Tree().NextSibling(root))
    EXPECT_EQ(nullptr, window.Tree().FirstChild(root)) << window.Tree().ItemText(root);
  EXPECT_EQ(0, window.List().Count());
  // With nothing selected the status line stays blank rather than showing a zero count.
  EXPECT_EQ(L"", window.StatusText());
}

TEST_F(BatchWindowTest, MarkClicksCycleAndAnInheritedFolderIsExcludedNotUnmarked) {
  frmMain& window = Open(Music());
  window.ExpandFolder(Item(Music()));
  const std::wstring album = Music() + L"Album\\";
  ClickMark(album);  // inherited 4 -> 5
  EXPECT_EQ(5, StateImage(album));
  // A click on an inherited mark puts the folder into the flat list.
  EXPECT_TRUE(window.Selection().FlatFolders().Contains(album));
  EXPECT_EQ((Names{L"c"}), ListedNames());  // the click selected and listed it
  EXPECT_EQ((Checks{true}), ListedChecks());
  ClickMark(album);  // 5 -> 1, taken out of the inherited selection
  EXPECT_EQ(1, StateImage(album));
  // Clicking again moves the folder from the flat list to the excluded list, and its file is shown
  // unchecked.
  EXPECT_TRUE(window.Selection().ExcludedFolders().Contains(album));
  EXPECT_FALSE(window.Selection().FlatFolders().Contains(album));
  EXPECT_EQ((Checks{false}), ListedChecks());
  ClickMark(album);  // 1 -> 4 again, with nothing added to the recursive list
  EXPECT_EQ(4, StateImage(album));
  // The recursive list still holds only the top folder, because Album is covered by inheritance
  // again.
  EXPECT_EQ(Names{Music()}, window.Selection().RecursiveFolders().Items());
  EXPECT_TRUE(window.Selection().ExcludedFolders().Empty());

  // The top folder: 4 -> 5 -> 1, and each click drops every selection below it.
  ClickMark(Music());
  EXPECT_EQ(5, StateImage(Music()));
  // Album drops from 4 to 1 because the top folder is no longer recursive.
  EXPECT_EQ(1, StateImage(album));
  ClickMark(Music());
  EXPECT_EQ(1, StateImage(Music()));
  // After the second click the top folder is 1 and all three lists are empty.
  for (const tv::clPathList* list : {&window.Selection().RecursiveFolders(), &window.Selection().FlatFolders(),
                                     &window.Selection().ExcludedFolders()})
    EXPECT_TRUE(list->Empty());
}

TEST_F(BatchWindowTest, CheckingAFileMarksItsFolderThreeAndItsAncestorsTwo) {
  // Opened with no start folder, so every file starts unchecked and every mark at 1.
  frmMain& window = Open();
  ExpandTo(Music());
  const std::vector<std::wstring> steps = [&] {
    std::vector<std::wstring> all;
    for (size_t at = 0; (at = Music().find(L'\\', at)) != std::wstring::npos; ++at) all.push_back(Music().substr(0, at + 1));
    return all;
  }();
  const std::wstring album = Music() + L"Album\\";
  // Expanding Album selects it, so the list shows c alone, unchecked.
  window.ExpandFolder(Item(album));
  EXPECT_EQ((Names{L"c"}), ListedNames());
  EXPECT_EQ((Checks{false}), ListedChecks());
  ClickCheckBox(0);
  EXPECT_EQ((Checks{true}), ListedChecks());
  // A check in an unmarked folder adds the file's full path to AddedFiles.
  EXPECT_EQ(Names{album + L"c.wav"}, window.Selection().AddedFiles().Items());
  EXPECT_EQ(3, StateImage(album));
  for (const std::wstring& step : steps) EXPECT_EQ(2, StateImage(step)) << step;
  EXPECT_NE(std::wstring::npos, window.StatusText().find(L", 1 Files Selected ("));
  ClickCheckBox(0);
  EXPECT_EQ((Checks{false}), ListedChecks());
  EXPECT_TRUE(window.Selection().AddedFiles().Empty());
  // Unchecking the only added file puts Album and every ancestor back to 1, with no 2 or 3 left
  // behind.
  EXPECT_EQ(1, StateImage(album));
  for (const std::wstring& step : steps) EXPECT_EQ(1, StateImage(step)) << step;
}

TEST_F(BatchWindowTest, UncheckingInAMarkedFolderRemovesTheFileAndCheckingAddsNothing) {
  frmMain& window = Open(Music());
  // Row 1 is b.wav. Unchecking it in a recursively marked folder records it as removed, while the
  // folder keeps its 4.
  ClickCheckBox(1);
  EXPECT_EQ((Checks{true, false}), ListedChecks());
  EXPECT_EQ(Names{Music() + L"b.wav"}, window.Selection().RemovedFiles().Items());
  EXPECT_EQ(4, StateImage(Music()));
  ClickCheckBox(1);
  // Checking it again only drops it from RemovedFiles. It is not also added, because the folder
  // already covers it.
  EXPECT_TRUE(window.Selection().RemovedFiles().Empty());
  EXPECT_TRUE(window.Selection().AddedFiles().Empty());
}

TEST_F(BatchWindowTest, ASelectionOfRowsTakesTheClickedRowsNewCheckAndCtrlASelectsAll) {
  frmMain& window = Open(Music());
  HWND list = window.List().Handle();
  // Ctrl+A selects every row (not their checks).
  BYTE keys[256] = {};
  // WM_KEYDOWN sent directly leaves the key state unchanged, so Control is pressed in the thread's
  // keyboard state for the list to see. It is released afterwards so later messages do not see it.
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(list, WM_KEYDOWN, 'A', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  tvtest::Pump();
  EXPECT_EQ(2u, ListView_GetSelectedCount(list));
  EXPECT_EQ((Checks{true, true}), ListedChecks());
  ClickCheckBox(0);  // both selected rows follow the clicked one
  EXPECT_EQ((Checks{false, false}), ListedChecks());
  // Both files are now removed from the folder's recursive selection.
  EXPECT_EQ(2u, window.Selection().RemovedFiles().Items().size());
  // A click outside the selection makes that row the only selected one.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  ClickCheckBox(1);
  EXPECT_EQ((Checks{false, true}), ListedChecks());
  EXPECT_EQ(1u, ListView_GetSelectedCount(list));
  // Row 1 is now the only selected row.
  EXPECT_EQ(1, ListView_GetNextItem(list, -1, LVNI_SELECTED));
}

TEST_F(BatchWindowTest, ContextMenuCommandsCheckUncheckAndInvert) {
  frmMain& window = Open();
  const std::wstring folder = Music();
  ExpandTo(folder);
  EXPECT_EQ((Checks{false, false}), ListedChecks());
  // The files are unmarked, so Check All adds each one and marks the folder 3.
  window.ListCommand(IDM_TV_CHECK_ALL);
  EXPECT_EQ((Checks{true, true}), ListedChecks());
  EXPECT_EQ(2u, window.Selection().AddedFiles().Items().size());
  EXPECT_EQ(3, StateImage(folder));
  window.ListCommand(IDM_TV_UNCHECK_ALL);
  EXPECT_EQ((Checks{false, false}), ListedChecks());
  EXPECT_TRUE(window.Selection().AddedFiles().Empty());
  // Unchecking every added file takes the folder back to 1.
  EXPECT_EQ(1, StateImage(folder));
  ClickCheckBox(0);
  // Row 0 was checked first, so inverting leaves only b.wav checked and added.
  window.ListCommand(IDM_TV_INVERT);
  EXPECT_EQ((Checks{false, true}), ListedChecks());
  EXPECT_EQ(Names{folder + L"b.wav"}, window.Selection().AddedFiles().Items());
  EXPECT_EQ(3, StateImage(folder));
}

// Keys for the pop-up menu's own loop, which dispatches this thread's timers.
std::vector<WPARAM> g_menuKeys;
// The pop-up menu's modal loop blocks the test until the menu closes, so keys come from a timer
// that fires inside that loop. It waits until a visible menu window exists, kills itself, and
// posts the keys to the menu.
void CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, id);
  for (WPARAM key : g_menuKeys) PostMessageW(menu, WM_KEYDOWN, key, 0);
}

TEST_F(BatchWindowTest, ARightClickInTheListOpensTheMenuOfChecks) {
  frmMain& window = Open();
  ExpandTo(Music());
  HWND list = window.List().Handle();
  const struct {
    std::vector<WPARAM> keys;
    Checks checks;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, {true, true}},                    // Check All
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {false, false}},  // Invert Selection
      {{VK_ESCAPE}, {false, false}},                          // closed without a command
  };
  for (const auto& c : cases) {
    g_menuKeys = c.keys;
    // A null window with id 0 makes a new thread timer each round. The callback kills it by the id
    // it receives.
    SetTimer(nullptr, 0, 100, PressMenuKeys);
    NMITEMACTIVATE click = {};
    click.hdr = {list, IDC_TV_LIST, UINT(NM_RCLICK)};
    click.iItem = 0;
    // The right-click notification goes to the window as if it came from the list, and the menu
    // runs inside this call.
    SendMessageW(window.Handle(), WM_NOTIFY, IDC_TV_LIST, reinterpret_cast<LPARAM>(&click));
    tvtest::Pump();
    EXPECT_EQ(c.checks, ListedChecks());
  }
  // Invert undid Check All and Escape changed nothing, so no file is added and the folder is back
  // to 1.
  EXPECT_EQ(1, StateImage(Music()));
}

TEST_F(BatchWindowTest, HeaderClicksSortByTheColumnAndFlipWithTriangles) {
  frmMain& window = Open(Music());
  HWND list = window.List().Handle();
  auto clickHeader = [&](int column) {
    NMLISTVIEW click = {};
    click.hdr = {list, IDC_TV_LIST, UINT(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(window.Handle(), WM_NOTIFY, IDC_TV_LIST, reinterpret_cast<LPARAM>(&click));
    tvtest::Pump();
  };
  auto headerImage = [&](int column) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    // -1 means the column shows no image. In these tests 0 is the ascending triangle and 1 the
    // descending one.
    return (item.fmt & HDF_IMAGE) ? item.iImage : -1;
  };
  EXPECT_EQ((Names{L"a", L"b"}), ListedNames());
  // a is smaller than b, so ascending size keeps the name order.
  clickHeader(1);  // size, ascending
  EXPECT_EQ((Names{L"a", L"b"}), ListedNames());
  EXPECT_EQ(0, headerImage(1));
  EXPECT_EQ(-1, headerImage(0));
  clickHeader(1);  // size, descending
  EXPECT_EQ((Names{L"b", L"a"}), ListedNames());
  EXPECT_EQ(1, headerImage(1));
  clickHeader(0);  // name, ascending
  EXPECT_EQ((Names{L"a", L"b"}), ListedNames());
  // Sorting by another column clears the triangle from the previous one.
  EXPECT_EQ(-1, headerImage(1));
  EXPECT_EQ(0, headerImage(0));
  // Column 1 holds the size text.
  EXPECT_NE(std::wstring::npos, window.List().ItemText(0, 1).find(L" KB"));  // sizes in kilobytes
}

TEST_F(BatchWindowTest, TheNameColumnKeepsFiftyPixels) {
  frmMain& window = Open(Music());
  HWND list = window.List().Handle();
  // The Name column opens 250 pixels wide.
  EXPECT_EQ(250, ListView_GetColumnWidth(list, 0));
  const wchar_t* titles[] = {L"Name", L"Size", L"Type", L"Date Modified"};
  for (int column = 0; column < 4; ++column) {
    wchar_t text[64] = {};
    LVCOLUMNW info = {};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 64;
    ListView_GetColumn(list, column, &info);
    EXPECT_STREQ(titles[column], text);
  }
  // Dragging the divider after "Name" as a user would.
  HWND header = ListView_GetHeader(list);
  auto drag = [&](int to) {
    RECT name = {};
    Header_GetItemRect(header, 0, &name);
    const int y = (name.top + name.bottom) / 2;
    // The drag starts on the right edge of the Name header item, where its divider can be grabbed.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.right, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
    tvtest::Pump();
    return ListView_GetColumnWidth(list, 0);
  };
  EXPECT_EQ(120, drag(120));
  // A drag to 30 stops at 50, the column's least width.
  EXPECT_EQ(50, drag(30));
}

// CTest runs this program in New York's zone (TZ), five hours behind UTC in
// winter and four in summer: a UTC time shown as local, or a summer date
// converted with today's winter offset, shows the wrong hour.
TEST_F(BatchWindowTest, DateModifiedIsTheLocalTimeOfTheFile) {
  TIME_ZONE_INFORMATION zone = {};
  GetTimeZoneInformation(&zone);
  // Bias is in minutes with UTC equal to local time plus bias, so 300 is five hours behind UTC in
  // standard time.
  ASSERT_EQ(300, zone.Bias) << "run with TZ=America/New_York, as CTest does";
  auto setWritten = [](const std::wstring& path, WORD month) {
    // Noon UTC on the 15th. The fields run year, month, day of week, day, hour, minute, second and
    // milliseconds, and the day of week is not used by the conversion.
    SYSTEMTIME noon = {2026, month, 0, 15, 12, 0, 0, 0};
    FILETIME written = {};
    SystemTimeToFileTime(&noon, &written);
    tv::clTvFile file;
    // Write-attributes access is enough for SetFileTime to set the last-write time.
    return file.Open(path, FILE_WRITE_ATTRIBUTES, OPEN_EXISTING, false, true) &&
           SetFileTime(file.Handle(), nullptr, nullptr, &written);
  };
  ASSERT_TRUE(setWritten(music_.File(L"a.wav"), 1));
  ASSERT_TRUE(setWritten(music_.File(L"b.wav"), 7));
  auto text = [](WORD month, WORD hour) {
    SYSTEMTIME local = {2026, month, 0, 15, hour, 0, 0, 0};
    wchar_t date[64] = {}, time[32] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 64);
    // The expected text uses the user locale's short date and a two-digit hour and minute, which
    // the list must show the same way.
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, L"hh':'mm", time, 32);
    return std::wstring(date) + L" " + time;
  };
  frmMain& window = Open(Music());
  ASSERT_EQ((Names{L"a", L"b"}), ListedNames());
  // Noon UTC in January is 07:00 at five hours behind. In July it is 08:00 at four hours behind,
  // so each date needs its own offset.
  EXPECT_EQ(text(1, 7), window.List().ItemText(0, 3));
  EXPECT_EQ(text(7, 8), window.List().ItemText(1, 3));
}

TEST_F(BatchWindowTest, RefreshAddsANewSubFolderOnce) {
  frmMain& window = Open(Music());
  HTREEITEM top = Item(Music());
  window.ExpandFolder(top);
  auto children = [&] {
    int count = 0;
    for (HTREEITEM child = window.Tree().FirstChild(top); child; child = window.Tree().NextSibling(child)) ++count;
    return count;
  };
  // Album and Other.
  EXPECT_EQ(2, children());
  music_.MakeFolder(L"New");
  // Refresh adds the new folder, and a second Refresh must not add it twice.
  window.Refresh();
  EXPECT_EQ(3, children());
  EXPECT_EQ(4, StateImage(Music() + L"New"));  // under a marked folder
  window.Refresh();
  EXPECT_EQ(3, children());
}

TEST_F(BatchWindowTest, ResetAnsweredNoKeepsEverythingAndYesClearsMarksOnAncestorsToo) {
  frmMain& window = Open(Music());
  const std::wstring album = Music() + L"Album\\";
  // Two clicks take the top folder from 4 through 5 to 1, so only the file checked next is
  // selected.
  ClickMark(Music());
  ClickMark(Music());  // 1 again: nothing selected
  ExpandTo(album);
  ClickCheckBox(0);
  EXPECT_EQ(3, StateImage(album));
  // The top folder shows 2 as an ancestor of Album's added file.
  EXPECT_EQ(2, StateImage(Music()));
  // The window's own caption is the question's too: the test renames its window meanwhile.
  SetWindowTextW(window.Handle(), L"batch window under test");
  std::wstring question;
  // The box is found by the window's original caption and answered No.
  tvtest::WhenShown(L"Tonvera Batch Converter", [&](HWND box) {
    question = tvtest::DescribeMessageBox(box);
    PostMessageW(box, WM_COMMAND, IDNO, 0);
  });
  window.Reset();
  EXPECT_TRUE(tvtest::Acted());
  // The description joins the box's caption and text with a bar.
  EXPECT_EQ(L"Tonvera Batch Converter|Clear All Selections?", question);
  EXPECT_EQ(3, StateImage(album));
  EXPECT_EQ(1u, window.Selection().AddedFiles().Items().size());
  tvtest::WhenShown(L"Tonvera Batch Converter", [](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); });
  // This time the answer is Yes, which clears the added file and the 3 and 2 marks together.
  window.Reset();
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_EQ(1, StateImage(album));
  EXPECT_EQ(1, StateImage(Music()));
  EXPECT_TRUE(window.Selection().AddedFiles().Empty());
  EXPECT_EQ((Checks{false}), ListedChecks());
}

TEST_F(BatchWindowTest, FivePictureButtonsAlongTheTopAndEnterAndEscDoNothing) {
  frmMain& window = Open();
  RECT help = {340, 0, 0, 0};
  // The help button's place is given in dialog units, so 340 is converted to pixels. The other
  // four sit 48 pixels apart from x 4.
  MapDialogRect(window.Handle(), &help);
  const struct {
    int id, x;
  } buttons[] = {{IDC_TV_CONVERT, 4}, {IDC_TV_REFRESH, 52}, {IDC_TV_RESET, 100}, {IDC_TV_FILTER_BUTTON, 148},
                 {IDC_TV_HELP, int(help.left)}};
  for (const auto& button : buttons) {
    HWND control = GetDlgItem(window.Handle(), button.id);
    ASSERT_NE(nullptr, control) << button.id;
    RECT at = {};
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(button.x, at.left) << button.id;
    EXPECT_EQ(2, at.top) << button.id;
    EXPECT_LE(at.bottom, 53) << button.id;  // inside the band above the line
  }
  // These are the commands Enter and Esc send. The exclusion value is only written on close, so
  // its absence shows the window never closed.
  SendMessageW(window.Handle(), WM_COMMAND, IDOK, 0);
  SendMessageW(window.Handle(), WM_COMMAND, IDCANCEL, 0);
  tvtest::Pump();
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  EXPECT_FALSE(tv::SettingExists(s::FileSelectorExclusion));  // not closed
}

TEST_F(BatchWindowTest, TheCloseBoxStoresPlacementDividerAndExclusions) {
  frmMain& window = Open();
  EXPECT_EQ(300, window.Divider());
  EXPECT_FALSE(IsZoomed(window.Handle()));
  // The window is moved to a normal rectangle that Close should store.
  MoveWindow(window.Handle(), 30, 40, 1000, 650, TRUE);
  // Excluding the first audio type gives the exclusion value a known text.
  window.AudioTypes().Entries()[0].excluded = true;
  Close();
  EXPECT_EQ(30u, tv::ReadSetting(s::FileSelectorX));
  EXPECT_EQ(40u, tv::ReadSetting(s::FileSelectorY));
  EXPECT_EQ(1000u, tv::ReadSetting(s::FileSelectorW));
  EXPECT_EQ(650u, tv::ReadSetting(s::FileSelectorH));
  EXPECT_EQ(300u, tv::ReadSetting(s::FileSelectorDevider));
  // Exclusions are stored as each extension followed by a semicolon.
  EXPECT_EQ(window.AudioTypes().Entries()[0].extension + L";", tv::ReadSettingText(s::FileSelectorExclusion));
}

TEST_F(BatchWindowTest, AStoredLeftEdgeOfZeroOpensMaximisedAndASmallDividerIsRaised) {
  // A stored X of 0 opens the window maximised.
  tv::WriteSetting(s::FileSelectorX, 0);
  tv::WriteSetting(s::FileSelectorDevider, 30);
  frmMain& window = Open();
  EXPECT_TRUE(IsZoomed(window.Handle()));
  // The stored 30 is raised to 100.
  EXPECT_EQ(100, window.Divider());
  RECT tree = {};
  GetWindowRect(window.Tree().Handle(), &tree);
  // The tree is exactly as wide as the divider.
  EXPECT_EQ(100, tree.right - tree.left);
  Close();  // closed maximised: the rectangle is not stored
  EXPECT_FALSE(tv::SettingExists(s::FileSelectorX));
  // The raised divider is stored, not the 30 that was read.
  EXPECT_EQ(100u, tv::ReadSetting(s::FileSelectorDevider));
}

TEST_F(BatchWindowTest, TheSplitterMovesTheDivider) {
  frmMain& window = Open();
  const int y = 200;
  // x 302 lies in the splitter gap just right of the divider at 300, and moving by 50 to 352 puts
  // the divider at 350.
  SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(302, y));
  SendMessageW(window.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(352, y));
  SendMessageW(window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(352, y));
  EXPECT_EQ(350, window.Divider());
  RECT list = {};
  GetWindowRect(window.List().Handle(), &list);
  MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&list), 2);
  // The list starts 4 pixels right of the divider.
  EXPECT_EQ(354, list.left);
  // A press outside the splitter zone starts no drag.
  SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 20));
  SendMessageW(window.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(260, 20));
  SendMessageW(window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(260, 20));
  EXPECT_EQ(350, window.Divider());
}

TEST_F(BatchWindowTest, TheDocumentsRootKeepsATrailingBackslashSoItsChildrenLineUp) {
  const std::wstring documents = tv::PersonalFolder();
  ASSERT_FALSE(documents.empty());
  // PersonalFolder has no trailing backslash, so one is added before the sub-folder's name.
  const std::wstring sub = documents + L"\\tvbatch docs test";
  // A failure because the folder already exists is ignored.
  CreateDirectoryW(sub.c_str(), nullptr);
  frmMain& window = Open();
  HTREEITEM root = window.Tree().FirstChild(TVI_ROOT);
  ASSERT_EQ(L"My Documents", window.Tree().ItemText(root));
  TVITEMW shown = {};
  shown.mask = TVIF_CHILDREN;
  shown.hItem = root;
  TreeView_GetItem(window.Tree().Handle(), &shown);
  EXPECT_EQ(1, shown.cChildren);  // roots always show an expand button
  const int node = window.NodeOfItem(root);
  // The root's node path gets a trailing backslash that PersonalFolder lacks, so the paths of its
  // children line up with the sub-folder's.
  EXPECT_EQ(documents + L"\\", window.Selection().Path(node));
  window.ExpandFolder(root);
  HTREEITEM child = Item(sub);
  ASSERT_NE(nullptr, child);
  EXPECT_EQ(sub + L"\\", window.Selection().Path(window.NodeOfItem(child)));
  // Marking the Documents root makes the sub-folder inherit mark 4.
  ClickMark(documents);
  EXPECT_EQ(4, StateImage(sub));
  Close();
  // The folder was made inside the real Documents folder, so it is removed again.
  tvtest::RemoveTree(sub);
}

}  // namespace
