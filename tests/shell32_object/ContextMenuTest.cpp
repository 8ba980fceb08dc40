// The selection from the shell's own data object, the menu items in a real
// menu, and the command strings.
#include "ShellObjectFixture.h"  // <windows.h> first

#include "TvSettings.h"
#include "TvSettingsCatalog.h"

namespace {

using TvxContextMenuTest = TvxShellTest;

// The buffer starts zeroed, so a failed lookup yields an empty string.
std::string MenuText(HMENU menu, UINT position) {
  char text[128] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// A menu with two items of the shell's around the insertion point.
HMENU ShellMenu() {
  // The shell's own items use IDs 1 and 2, below the ranges the tests hand to the extension.
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Open");
  AppendMenuA(menu, MF_STRING, 2, "Properties");
  return menu;
}

TEST_F(TvxContextMenuTest, TwoItemsWithTheirBitmapsAtTheIndex) {
  IContextMenu* context = MenuFor({L"one.wav", L"two.wav", L"three.wav"});
  ASSERT_NE(context, nullptr);
  HMENU menu = ShellMenu();
  // The items are inserted at position 1 with command IDs from 100. The HRESULT code counts the
  // IDs used, so 2 means both items were added, as IDs 100 and 101.
  const HRESULT result = context->QueryContextMenu(menu, 1, 100, 200, CMF_NORMAL);
  EXPECT_TRUE(SUCCEEDED(result));
  EXPECT_EQ(HRESULT_CODE(result), 2);
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(MenuText(menu, 0), "Open");
  EXPECT_EQ(MenuText(menu, 1), "Convert To");
  EXPECT_EQ(MenuText(menu, 2), "Edit ID-Tag");
  EXPECT_EQ(MenuText(menu, 3), "Properties");
  EXPECT_EQ(GetMenuItemID(menu, 1), 100u);
  EXPECT_EQ(GetMenuItemID(menu, 2), 101u);
  // Each added item carries only an unchecked-state bitmap and is neither disabled nor the
  // default.
  for (UINT position : {1u, 2u}) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_CHECKMARKS | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &item));
    EXPECT_NE(item.hbmpUnchecked, nullptr) << position;  // the normal state's bitmap
    EXPECT_EQ(item.hbmpChecked, nullptr) << position;
    EXPECT_EQ(item.fState & (MFS_DISABLED | MFS_DEFAULT), 0u) << position;
  }
  DestroyMenu(menu);
  context->Release();
}

// The normal-state bitmap of the item at `position`.
HBITMAP ItemBitmap(HMENU menu, UINT position) {
  // Returns null when the item can't be read.
  MENUITEMINFOW item = {};
  item.cbSize = sizeof item;
  item.fMask = MIIM_CHECKMARKS;
  return GetMenuItemInfoW(menu, position, TRUE, &item) ? item.hbmpUnchecked : nullptr;
}

// The shell asks for the menu on every right-click and destroying a menu
// leaves its items' bitmaps alone: the object hands out the same two bitmaps
// each time and frees them when it goes. (Wine counts no GDI objects per
// process, so the handles themselves are followed.)
TEST_F(TvxContextMenuTest, EveryMenuGetsTheObjectsOwnBitmapsFreedWithTheObject) {
  IContextMenu* context = MenuFor({L"one.wav"});
  ASSERT_NE(context, nullptr);
  HBITMAP first[2] = {};
  for (int round = 0; round < 50; ++round) {
    HMENU menu = ShellMenu();
    // The items are inserted at position 0, so positions 0 and 1 hold the object's two items ahead
    // of the shell's.
    ASSERT_EQ(HRESULT_CODE(context->QueryContextMenu(menu, 0, 10, 20, CMF_NORMAL)), 2);
    for (UINT position : {0u, 1u}) {
      const HBITMAP bitmap = ItemBitmap(menu, position);
      ASSERT_NE(bitmap, nullptr) << position;
      if (round == 0) first[position] = bitmap;
      EXPECT_EQ(bitmap, first[position]) << "round " << round << ", item " << position;
    }
    DestroyMenu(menu);
  }
  // The two items use different bitmaps. Both remain live bitmaps while the object exists and stop
  // being GDI objects once it is released.
  EXPECT_NE(first[0], first[1]);
  for (HBITMAP bitmap : first) EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP));
  context->Release();
  for (HBITMAP bitmap : first) EXPECT_EQ(GetObjectType(bitmap), 0u) << "the bitmap outlived the object";
}

TEST_F(TvxContextMenuTest, DefaultOnlyAddsNothingAndNoEditTagKeepsConvertOnly) {
  IContextMenu* context = MenuFor({L"one.wav"});
  ASSERT_NE(context, nullptr);
  HMENU menu = ShellMenu();
  // CMF_DEFAULTONLY adds no items: code 0, and the menu keeps its two entries.
  HRESULT result = context->QueryContextMenu(menu, 0, 10, 20, CMF_DEFAULTONLY);
  EXPECT_TRUE(SUCCEEDED(result));
  EXPECT_EQ(HRESULT_CODE(result), 0);
  EXPECT_EQ(GetMenuItemCount(menu), 2);

  // The setting is read again on each QueryContextMenu. With it set, only Convert To is added, at
  // position 0 above Open, and the code is 1.
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoEditTag, 1));
  result = context->QueryContextMenu(menu, 0, 10, 20, CMF_NORMAL);
  EXPECT_TRUE(SUCCEEDED(result));
  EXPECT_EQ(HRESULT_CODE(result), 1);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(MenuText(menu, 0), "Convert To");
  EXPECT_EQ(MenuText(menu, 1), "Open");
  // The help text of the absent item is still given.
  char help[64] = {};
  EXPECT_EQ(context->GetCommandString(1, GCS_HELPTEXTA, nullptr, help, sizeof help), S_OK);
  EXPECT_STREQ(help, "Tonvera: Edit Audio ID Tag(s)");

  // Clearing the setting brings both items back on a fresh empty menu.
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoEditTag, 0));
  HMENU second = CreatePopupMenu();
  EXPECT_EQ(HRESULT_CODE(context->QueryContextMenu(second, 0, 10, 20, CMF_NORMAL)), 2);
  DestroyMenu(second);
  DestroyMenu(menu);
  context->Release();
}

TEST_F(TvxContextMenuTest, CommandStringCases) {
  IContextMenu* context = Create<IContextMenu>(IID_IContextMenu);
  ASSERT_NE(context, nullptr);
  struct Case {
    UINT_PTR id;
    UINT type;
    UINT size;
    HRESULT result;
    const wchar_t* text;  // null: the buffer is left as it was
  };
  // The size is the buffer's length in characters of the requested type. Size 10 truncates the
  // text to nine characters plus a terminator, and size 1 gives an empty string. Size 0 is
  // rejected for verbs and help text, while validation succeeds with any size. Command 2 is out of
  // range for every type.
  const Case cases[] = {
      {0, GCS_VERBA, 64, S_OK, L"Convert_To"},
      {1, GCS_VERBW, 64, S_OK, L"Edit_IDTag"},
      {0, GCS_HELPTEXTA, 64, S_OK, L"Tonvera: Convert Selected File(s) to..."},
      {1, GCS_HELPTEXTW, 64, S_OK, L"Tonvera: Edit Audio ID Tag(s)"},
      {0, GCS_HELPTEXTW, 10, S_OK, L"Tonvera: "},
      {1, GCS_HELPTEXTA, 10, S_OK, L"Tonvera: "},
      {0, GCS_VERBA, 1, S_OK, L""},
      {0, GCS_VERBA, 0, E_INVALIDARG, nullptr},
      {1, GCS_HELPTEXTW, 0, E_INVALIDARG, nullptr},
      {0, GCS_VALIDATEA, 64, S_OK, nullptr},
      {1, GCS_VALIDATEW, 0, S_OK, nullptr},
      {2, GCS_VERBA, 64, E_INVALIDARG, nullptr},
      {2, GCS_VALIDATEW, 64, E_INVALIDARG, nullptr},
  };
  for (const Case& c : cases) {
    // The buffer is 80 wide characters filled with '#', so any write shows up. For narrow types it
    // is passed as a CHAR buffer.
    wchar_t buffer[80];
    wmemset(buffer, L'#', 80);
    EXPECT_EQ(context->GetCommandString(c.id, c.type, nullptr, reinterpret_cast<CHAR*>(buffer), c.size), c.result)
        << c.id << " " << c.type << " " << c.size;
    const bool wide = c.type == GCS_VERBW || c.type == GCS_HELPTEXTW;
    std::wstring got;
    if (wide) {
      // A leading '#' means nothing was written, and it is recorded as "#" for comparison with the
      // null-text cases.
      got = buffer[0] == L'#' ? L"#" : std::wstring(buffer);
    } else {
      const char* narrow = reinterpret_cast<const char*>(buffer);
      if (narrow[0] != '#') got.assign(narrow, narrow + strlen(narrow));
      else got = L"#";
    }
    EXPECT_EQ(got, c.text ? c.text : L"#") << c.id << " " << c.type << " " << c.size;
    // Index 10 is the first element past a 10-character buffer, so a '#' there means nothing
    // overflowed.
    if (c.text && c.size == 10) {  // nothing written past the buffer
      if (wide) EXPECT_EQ(buffer[10], L'#');
      else EXPECT_EQ(reinterpret_cast<const char*>(buffer)[10], '#');
    }
  }
  context->Release();
}

TEST_F(TvxContextMenuTest, InitializeWithoutDataOrDropFailsAndEmptiesTheSelection) {
  IShellExtInit* init = Create<IShellExtInit>(IID_IShellExtInit);
  ASSERT_NE(init, nullptr);
  // Initializing without a data object fails.
  EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), E_INVALIDARG);
  // A selection first, then a data object without dropped files: nothing is left.
  IDataObject* files = ShellDataObject({L"one.wav", L"two.wav"});
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(init->Initialize(nullptr, files, nullptr), S_OK);
  files->Release();
  // The clipboard's data object needs OLE. OleSetClipboard(nullptr) empties the clipboard, so the
  // object returned carries no dropped files.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));  // the clipboard's data object needs OLE
  ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
  IDataObject* clipboard = nullptr;
  ASSERT_EQ(OleGetClipboard(&clipboard), S_OK);
  // This failure also clears the two-file selection set just before. AddPages therefore offers no
  // page, and the counter stays 0.
  EXPECT_EQ(init->Initialize(nullptr, clipboard, nullptr), E_INVALIDARG);
  clipboard->Release();
  IShellPropSheetExt* sheet = nullptr;
  ASSERT_EQ(init->QueryInterface(IID_IShellPropSheetExt, (void**)&sheet), S_OK);
  int calls = 0;
  // Any page that were offered would be counted and destroyed, and returning FALSE declines it.
  const LPFNSVADDPROPSHEETPAGE count = [](HPROPSHEETPAGE page, LPARAM parameter) -> BOOL {
    ++*reinterpret_cast<int*>(parameter);
    DestroyPropertySheetPage(page);
    return FALSE;
  };
  EXPECT_EQ(sheet->AddPages(count, reinterpret_cast<LPARAM>(&calls)), S_OK);
  EXPECT_EQ(calls, 0);
  sheet->Release();
  init->Release();
  // This pairs with the OleInitialize above.
  OleUninitialize();
}

}  // namespace
