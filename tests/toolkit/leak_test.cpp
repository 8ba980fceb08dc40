// Creating, filling, drawing and clearing value lists and windows many times
// leaves no GDI object and no window class behind.
#include <gtest/gtest.h>

#include "NGdi.h"
#include "NScreen.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

// Fills a screen-compatible bitmap with one colour. The brush is deleted here; the bitmap is left
// to the caller, and the test deletes both bitmaps at its end.
HBITMAP SolidBitmap(COLORREF colour, int width, int height)
{
    NWindowDC screen(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), width, height);
    NMemoryDC memory(screen.Get());
    NSelect select(memory.Get(), bitmap);
    RECT r = {0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(memory.Get(), &r, brush);
    DeleteObject(brush);
    return bitmap;
}

void OneValueListLife(OwnerWindow& owner, HBITMAP on, HBITMAP off)
{
    RecordingList list;
    owner.list = &list;
    ASSERT_TRUE(list.Create(false, owner.Handle(), 21, 5, 5, 250, 150, 6, 100));
    list.SetCheckImages(on, off);
    list.SetRadioImages(on, off, on, off);
    // One row of each of the nine kinds, each with entries, an icon and a name font height of 10
    // plus the kind, bold on even kinds.
    const int kinds[] = {nrkPlain, nrkLink, nrkHeading, nrkTitle, nrkText, nrkEditDrop, nrkFixedDrop, nrkCheck, nrkRadio};
    for (int kind : kinds) {
        NValueRow row;
        row.kind = kind;
        row.name = L"Row";
        row.value = kind == nrkRadio ? L"-1" : L"1";
        row.entries = {L"1", L"2"};
        row.buttonText = kind == nrkText ? L"Go" : L"";
        row.icon = reinterpret_cast<HICON__*>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION)));
        row.nameFontHeight = 10 + kind;
        row.bold = kind % 2 == 0;
        list.AddRow(row);
    }
    // Selecting every row in turn and then painting exercises each row's drawing before the list
    // is cleared.
    for (int i = 0; i < list.RowCount(); ++i) list.SelectRow(i);
    UpdateWindow(list.Window());
    RedrawWindow(list.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    list.Clear();
    // The list is cleared before the pointer is dropped, and the pointer is dropped before the
    // list leaves scope, so the owner's hook never reaches a destroyed list.
    owner.list = nullptr;
}

TEST(Leaks, ValueListsAndWindowsLeaveNoGdiObjectsOrClasses)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.Open());
    HBITMAP on = SolidBitmap(RGB(0, 128, 0), 13, 13), off = SolidBitmap(RGB(255, 255, 255), 13, 13);
    OneValueListLife(owner, on, off);  // first use loads fonts and libraries once
    // Baselines are taken only after the warm-up run, so one-time loads are not counted as leaks.
    const DWORD systemBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const long ownBefore = NLiveGdiObjects();
    const long dcsBefore = NLiveDeviceContexts();
    const long classesBefore = NWindow::LiveWindowClasses();
    for (int i = 0; i < 30; ++i) {
        OneValueListLife(owner, on, off);
        NWindow extra;
        // Each round also creates, gives icons to and closes a plain popup window, covering window
        // classes and icons.
        ASSERT_TRUE(extra.Create(L"Extra", WS_POPUP, 0, nullptr, 0, 0, 0, 40, 40));
        extra.SetIcons(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION)), nullptr);
        extra.Close();
    }
    EXPECT_EQ(NLiveGdiObjects(), ownBefore);
    EXPECT_EQ(NLiveDeviceContexts(), dcsBefore);
    EXPECT_EQ(NWindow::LiveWindowClasses(), classesBefore);
    const DWORD systemAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Wine reports no GDI counts (0); where the system counts, they must not grow.
    if (systemBefore != 0) {
        // The system count may rise by at most 2 objects over all 30 rounds.
        EXPECT_LE(systemAfter, systemBefore + 2);
    }
    RecordProperty("GetGuiResources", static_cast<int>(systemAfter));
    DeleteObject(on);
    DeleteObject(off);
    owner.Close();
}

}  // namespace
