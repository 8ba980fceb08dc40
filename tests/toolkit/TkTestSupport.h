// Shared pieces of the toolkit tests: an owner window, placed on the screen,
// that hands its messages to a value list, and a value list that records what
// it reports. Pumping, clicks and keys come from the test-support library.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NValueList.h"
#include "NWindow.h"
#include "WindowInput.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace tktest {

// A value list that records what it reports.
class RecordingList : public NValueList {
public:
    int selectionChanges = 0;
    std::vector<int> namesEdited;
    std::vector<POINT> contextMenus;
    void SelectionChanged() override { ++selectionChanges; }
    void RowNameEdited(int row) override { namesEdited.push_back(row); }
    void ContextMenu(int x, int y) override { contextMenus.push_back(POINT{x, y}); }
};

// A top-level window owning a value list and a plain button to take the focus.
class OwnerWindow : public NWindow {
public:
    NValueList* list = nullptr;
    HWND other = nullptr;
    int tabs = 0;

    bool Open(int left = 40, int top = 40, int width = 640, int height = 420)
    {
        if (!Create(L"Value list test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, nullptr, 0, left, top,
                    left + width, top + height))
            return false;
        other = CreateWindowExW(0, L"BUTTON", L"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, height - 70, 80, 24,
                                Handle(), reinterpret_cast<HMENU>(100), nullptr, nullptr);
        tvtest::PlaceOnScreen(Handle());
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        tvtest::Pump();
        return true;
    }
    LRESULT MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        if (!list) return 0;
        return list->MessageFilter(message, wParam, lParam, handled);
    }
    void OnKeyDown(int key, LPARAM) override
    {
        if (key == VK_TAB) ++tabs;
    }
};

}  // namespace tktest
