// Acting on a window that a modal loop of the code under test shows (a
// dialog, a message box) from inside that loop.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tvtest {

// Runs `action` once on the visible top-level window of this process titled
// `title` as soon as it shows. A thread timer does the watching, so the
// dialog's own message loop dispatches it; a later call replaces an earlier
// watch.
void WhenShown(const std::wstring& title, std::function<void(HWND)> action);
// Whether the last watch has acted.
bool Acted();

// A dialog template resource of `instance` made a visible bordered pop-up
// with its font scaled by dpi / 96: a page seen as it would be at that
// resolution. Empty when there is no such template.
std::vector<uint8_t> ScaledDialogTemplate(HINSTANCE instance, int id, int dpi);
// The template as it is, only its font scaled by dpi / 96: a window or child
// page shown as it would be at that resolution.
std::vector<uint8_t> FontScaledDialogTemplate(HINSTANCE instance, int id, int dpi);

}  // namespace tvtest
