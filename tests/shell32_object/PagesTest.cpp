// The property-sheet pages for a selection: added to a real property sheet,
// destroyed again when the callback refuses them, none for no selection.
#include "ShellObjectFixture.h"  // <windows.h> first

#include <commctrl.h>
#include <prsht.h>

#include "Clipboard.h"
#include "WindowInput.h"
#include "WindowPump.h"

namespace {

using TvxPagesTest = TvxShellTest;

struct Collected {
  std::vector<HPROPSHEETPAGE> pages;
  int calls = 0;
  BOOL accept = TRUE;
};

BOOL CALLBACK CollectPage(HPROPSHEETPAGE page, LPARAM parameter) {
  Collected* collected = reinterpret_cast<Collected*>(parameter);
  ++collected->calls;
  if (collected->accept) collected->pages.push_back(page);
  return collected->accept;
}

// The library's own answer to whether it may be unloaded.
HRESULT CanUnloadNow(const std::wstring& dll) {
  HMODULE library = GetModuleHandleW(dll.c_str());
  if (!library) return E_FAIL;
  auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(library, "DllCanUnloadNow"));
  return canUnload ? canUnload() : E_FAIL;
}

// The "File" row of each file in the Audio Properties page's single view, in
// the page's order, as its Copy to Clipboard gives them.
std::vector<std::string> AudioPageFileRows(HWND page, int count) {
  // The page's picture buttons by control id, and its menu's copy command.
  constexpr int kViewSingle = 0xC102, kNext = 0xC103, kCopyToClipboard = 32768;
  std::vector<std::string> rows;
  if (!tvtest::PumpUntil([&] { return IsWindowEnabled(GetDlgItem(page, kViewSingle)) != FALSE; })) return rows;
  for (int i = 0; i < count; ++i) {
    tvtest::Click(GetDlgItem(page, i == 0 ? kViewSingle : kNext), 3, 3);
    SendMessageW(page, WM_COMMAND, kCopyToClipboard, 0);
    const std::string text = tvtest::ClipboardAnsiText();
    const size_t at = text.find("\r\nFile ");
    rows.push_back(at == std::string::npos ? text : text.substr(at + 2, text.find("\r\n", at + 2) - at - 2));
  }
  return rows;
}

IShellPropSheetExt* SheetFor(IContextMenu* context) {
  IShellPropSheetExt* sheet = nullptr;
  if (context) context->QueryInterface(IID_IShellPropSheetExt, (void**)&sheet);
  return sheet;
}

TEST_F(TvxPagesTest, PagesGoIntoARealPropertySheetInTheirOrder) {
  IContextMenu* context = MenuFor({L"b.wav", L"A.wav"});
  IShellPropSheetExt* extension = SheetFor(context);
  ASSERT_NE(extension, nullptr);
  Collected collected;
  EXPECT_EQ(extension->AddPages(CollectPage, reinterpret_cast<LPARAM>(&collected)), S_OK);
  ASSERT_EQ(collected.pages.size(), 2u);

  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
  header.pszCaption = L"A.wav";
  header.nPages = UINT(collected.pages.size());
  header.phpage = collected.pages.data();
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
  ASSERT_NE(sheet, nullptr);
  SetWindowPos(sheet, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HWND tabs = PropSheet_GetTabControl(sheet);
  ASSERT_NE(tabs, nullptr);
  const wchar_t* titles[] = {L"Audio Properties", L"ID-Tag"};
  ASSERT_EQ(TabCtrl_GetItemCount(tabs), int(collected.pages.size()));
  for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
    wchar_t text[64] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, titles[i]);
  }
  // Both pages got the files sorted, whatever the shell's order.
  EXPECT_EQ(AudioPageFileRows(PropSheet_GetCurrentPageHwnd(sheet), 2), (std::vector<std::string>{"File A", "File b"}));
  PropSheet_SetCurSel(sheet, nullptr, 1);
  EXPECT_EQ(TagPageTitles(PropSheet_GetCurrentPageHwnd(sheet), 2),
            (std::vector<std::wstring>{L"Tonvera: 'A' ID-Tag [1/2] ", L"Tonvera: 'b' ID-Tag [2/2] "}));
  tvtest::Pump(1);
  DestroyWindow(sheet);
  extension->Release();
  context->Release();
}

TEST_F(TvxPagesTest, RefusedPagesAreDestroyedAndNoSelectionAddsNone) {
  IContextMenu* context = MenuFor({L"b.wav", L"A.wav"});
  IShellPropSheetExt* extension = SheetFor(context);
  ASSERT_NE(extension, nullptr);
  Collected refused;
  refused.accept = FALSE;
  EXPECT_EQ(extension->AddPages(CollectPage, reinterpret_cast<LPARAM>(&refused)), S_OK);
  EXPECT_EQ(refused.calls, 2);
  EXPECT_TRUE(refused.pages.empty());
  extension->Release();
  context->Release();
  // No page is left holding the library.
  EXPECT_EQ(CanUnloadNow(folder_.Dll()), S_OK);

  IShellPropSheetExt* empty = Create<IShellPropSheetExt>(IID_IShellPropSheetExt);
  ASSERT_NE(empty, nullptr);
  Collected none;
  EXPECT_EQ(empty->AddPages(CollectPage, reinterpret_cast<LPARAM>(&none)), S_OK);
  EXPECT_EQ(none.calls, 0);
  empty->Release();
}

TEST_F(TvxPagesTest, PagesKeepTheLibraryLoadedUntilTheyAreDestroyed) {
  IContextMenu* context = MenuFor({L"A.wav"});
  IShellPropSheetExt* extension = SheetFor(context);
  ASSERT_NE(extension, nullptr);
  Collected collected;
  EXPECT_EQ(extension->AddPages(CollectPage, reinterpret_cast<LPARAM>(&collected)), S_OK);
  ASSERT_EQ(collected.pages.size(), 2u);
  // The shell releases the object once the pages are added; the sheet lives on.
  extension->Release();
  context->Release();
  EXPECT_EQ(CanUnloadNow(folder_.Dll()), S_FALSE);
  DestroyPropertySheetPage(collected.pages[0]);
  EXPECT_EQ(CanUnloadNow(folder_.Dll()), S_FALSE);
  DestroyPropertySheetPage(collected.pages[1]);
  EXPECT_EQ(CanUnloadNow(folder_.Dll()), S_OK);
}

}  // namespace
