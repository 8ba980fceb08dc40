#include "WindowWatch.h"

#include <cstring>

namespace tvtest {

namespace {

std::wstring g_title;
std::function<void(HWND)> g_action;
bool g_acted = false;
UINT_PTR g_timer = 0;

// Windows of other test programs share the display and often the title (a
// message box captioned "Tonvera"): only this process's own ones count.
HWND OwnVisibleWindow(const std::wstring& title) {
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, title.c_str()); window;
       window = FindWindowExW(nullptr, window, nullptr, title.c_str())) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

void CALLBACK WatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_acted) return;
  HWND window = OwnVisibleWindow(g_title);
  if (!window) return;
  g_acted = true;
  KillTimer(nullptr, id);
  g_timer = 0;
  g_action(window);
}

}  // namespace

void WhenShown(const std::wstring& title, std::function<void(HWND)> action) {
  if (g_timer) KillTimer(nullptr, g_timer);
  g_title = title;
  g_action = std::move(action);
  g_acted = false;
  g_timer = SetTimer(nullptr, 0, 100, WatchTimer);
}

bool Acted() { return g_acted; }

std::vector<uint8_t> FontScaledDialogTemplate(HINSTANCE instance, int id, int dpi) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  if (!found) return {};
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
  std::vector<uint8_t> bytes(data, data + SizeofResource(instance, found));
  if (bytes.size() < 28) return {};
  // DLGTEMPLATEEX: after 26 bytes the menu, class and title (each an 0xFFFF
  // ordinal or a string), then the point size.
  size_t at = 26;
  for (int s = 0; s < 3; ++s) {
    uint16_t first;
    std::memcpy(&first, &bytes[at], 2);
    if (first == 0xFFFF) {
      at += 4;
      continue;
    }
    for (uint16_t c = 1; c && at + 2 <= bytes.size();) {
      std::memcpy(&c, &bytes[at], 2);
      at += 2;
    }
  }
  if (at + 2 > bytes.size()) return {};
  uint16_t points;
  std::memcpy(&points, &bytes[at], 2);
  points = static_cast<uint16_t>(points * dpi / 96);
  std::memcpy(&bytes[at], &points, 2);
  return bytes;
}

std::vector<uint8_t> ScaledDialogTemplate(HINSTANCE instance, int id, int dpi) {
  std::vector<uint8_t> bytes = FontScaledDialogTemplate(instance, id, dpi);
  if (bytes.empty()) return bytes;
  // DLGTEMPLATEEX: the style at 12.
  DWORD style = WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT;
  std::memcpy(&bytes[12], &style, 4);
  return bytes;
}

}  // namespace tvtest
