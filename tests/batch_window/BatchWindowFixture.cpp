/*
 * Hosts the batch converter window in the test process and drives it the way a user would. SetUp
 * clears the window's stored values, stores a normal placement, installs the WAVE decoder and
 * builds a small music tree. Open then creates the modeless dialog, and Close sends the close-box
 * message. The helpers find a folder's tree item by scanning the window's selection nodes for a
 * matching path, then read its mark or click it with mouse messages. Each action pumps messages so
 * the window's reactions are done before the test reads back. TearDown closes a window still open
 * and clears the stored values again.
 */
#include "BatchWindowFixture.h"

#include "FileBytes.h"
#include "TvBatchPaths.h"
#include "TvSettings.h"
#include "WaveBuilder.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace batchtest {

namespace s = tv::setting;

void ClearBatchSettings() {
  // All six values are deleted, so each test starts from the defaults, including the exclusion
  // list and the divider.
  for (const tv::SettingDef* def : {&s::FileSelectorX, &s::FileSelectorY, &s::FileSelectorW, &s::FileSelectorH,
                                    &s::FileSelectorDevider, &s::FileSelectorExclusion})
    tv::DeleteSetting(*def);
}

void StoreNormalPlacement() {
  // A nonzero X and Y keep the window from opening maximised. The divider of 300 is the value
  // later tests read back.
  tv::WriteSetting(s::FileSelectorX, 20);
  tv::WriteSetting(s::FileSelectorY, 20);
  tv::WriteSetting(s::FileSelectorW, 1100);
  tv::WriteSetting(s::FileSelectorH, 700);
  tv::WriteSetting(s::FileSelectorDevider, 300);
}

void BatchWindowTest::SetUp() {
  // The common control classes must be registered before the dialog creates its tree and list
  // views.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ClearBatchSettings();
  StoreNormalPlacement();
  ASSERT_TRUE(program_.AddDecoder(L"decoder\\WAVE.dll"));
  ASSERT_TRUE(music_.Ready());
  music_.MakeFolder(L"Album\\Disc");
  music_.MakeFolder(L"Other");
  // b.wav is built larger than the others, which gives the size sort something to order.
  const tvtest::Bytes small = tvtest::SilentWave(100), large = tvtest::SilentWave(900);
  // e.WAV has an upper-case extension and still counts as audio in its folder.
  for (const wchar_t* name : {L"a.wav", L"Album\\c.wav", L"Album\\Disc\\d.wav", L"Other\\e.WAV"})
    ASSERT_TRUE(tvtest::WriteFileBytes(music_.File(name), small));
  ASSERT_TRUE(tvtest::WriteFileBytes(music_.File(L"b.wav"), large));
  // notes.txt is not audio and must never be listed.
  ASSERT_TRUE(tvtest::WriteFileBytes(music_.File(L"notes.txt"), std::string("not audio")));
}

void BatchWindowTest::TearDown() {
  // A test may already have closed the window, so IsWindow keeps a second WM_CLOSE from going to a
  // dead handle.
  if (window_ && IsWindow(window_->Handle())) Close();
  window_.reset();
  ClearBatchSettings();
}

frmMain& BatchWindowTest::Open(const std::wstring& startFolder, const DLGTEMPLATE* dialogTemplate) {
  window_ = std::make_unique<frmMain>(GetModuleHandleW(nullptr), program_.Path(), startFolder);
  EXPECT_TRUE(window_->CreateModelessDialog(nullptr, dialogTemplate));
  // A stored X of 0 leaves the dialog zoomed after creation. It is shown maximised then, so that
  // case stays maximised.
  ShowWindow(window_->Handle(), IsZoomed(window_->Handle()) ? SW_SHOWMAXIMIZED : SW_SHOW);
  tvtest::Pump();
  // Only a window at normal size is moved fully onto the screen.
  if (!IsZoomed(window_->Handle())) {
    tvtest::PlaceOnScreen(window_->Handle());
    EXPECT_TRUE(tvtest::IsFullyOnScreen(window_->Handle()));
  }
  tvtest::Pump();
  return *window_;
}

void BatchWindowTest::Close() {
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  tvtest::Pump();
}

HTREEITEM BatchWindowTest::Item(const std::wstring& path) {
  const tv::clBatchSelection& selection = window_->Selection();
  // Node paths end in a backslash, so the argument gets one before the comparison. nullptr means
  // the folder has no node yet, because it has never been shown.
  for (size_t node = 0; node < selection.NodeCount(); ++node)
    if (tv::SamePathAZ(selection.Path(int(node)), tv::WithTrailingBackslash(path))) return window_->ItemOfNode(int(node));
  return nullptr;
}

int BatchWindowTest::StateImage(const std::wstring& path) {
  HTREEITEM item = Item(path);
  if (!item) return -1;
  const UINT state = TreeView_GetItemState(window_->Tree().Handle(), item, TVIS_STATEIMAGEMASK);
  // The state image index sits in bits 12 to 15 of the item state, so the shift yields the mark
  // number. -1 is returned when there is no item.
  return int(state >> 12);
}

void BatchWindowTest::ClickMark(const std::wstring& path) {
  HWND tree = window_->Tree().Handle();
  HTREEITEM item = Item(path);
  ASSERT_NE(nullptr, item) << "no tree item";
  TreeView_EnsureVisible(tree, item);
  RECT text = {};
  ASSERT_TRUE(TreeView_GetItemRect(tree, item, &text, TRUE));
  // The state icon lies left of the text. The scan runs leftward from the text's left edge along
  // the row's middle until a hit test reports this item's state icon.
  const int y = (text.top + text.bottom) / 2;
  for (int x = text.left; x >= 0; --x) {
    TVHITTESTINFO hit = {};
    hit.pt = POINT{x, y};
    TreeView_HitTest(tree, &hit);
    if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON)) {
      // A press and a release together make the click the tree reacts to.
      SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      tvtest::Pump();
      return;
    }
  }
  // Reached only when no x from the text's left edge down to 0 hit the icon.
  FAIL() << "no state image found";
}

void BatchWindowTest::ClickCheckBox(int row) {
  HWND list = window_->List().Handle();
  RECT bounds = {};
  ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
  // Eight pixels into the row's bounds lands in the check box at the row's left end.
  const int x = bounds.left + 8, y = (bounds.top + bounds.bottom) / 2;
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  tvtest::Pump();
}

void BatchWindowTest::Select(const std::wstring& path) {
  HTREEITEM item = Item(path);
  ASSERT_NE(nullptr, item);
  window_->Tree().Select(item);
  tvtest::Pump();
}

void BatchWindowTest::ExpandTo(const std::wstring& folder) {
  std::wstring path;
  // Each pass takes the prefix up to and including the next backslash, starting at the drive root.
  // Parents therefore get their children before a child's item is looked up.
  for (size_t at; (at = folder.find(L'\\', path.size())) != std::wstring::npos;) {
    path = folder.substr(0, at + 1);
    HTREEITEM item = Item(path);
    ASSERT_NE(nullptr, item) << path;
    // Expanding selects; a child selected under a collapsed parent would
    // expand the parent again and select that instead.
    window_->ExpandFolder(item);
    window_->Tree().Expand(item);
  }
  tvtest::Pump();
}

std::vector<std::wstring> BatchWindowTest::ListedNames() {
  std::vector<std::wstring> names;
  // Column 0 holds the listed name, without its extension.
  for (int i = 0; i < window_->List().Count(); ++i) names.push_back(window_->List().ItemText(i, 0));
  return names;
}

std::vector<bool> BatchWindowTest::ListedChecks() {
  std::vector<bool> checks;
  for (int i = 0; i < window_->List().Count(); ++i) checks.push_back(window_->List().IsItemChecked(i));
  return checks;
}

}  // namespace batchtest
