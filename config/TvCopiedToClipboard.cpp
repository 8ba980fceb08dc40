/*
 * Puts text on the clipboard as ANSI and shows a short-lived tip at the mouse. The tip routine
 * pumps messages itself until the tip is gone, so its caller resumes only afterwards.
 */
#include "TvCopiedToClipboard.h"

#include <cstring>

#include "NScreen.h"
#include "TvCodePage.h"
#include "TvConfigResource.h"

namespace tv {

bool PutAnsiTextOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const std::string ansi = WideToAnsi(text);
  bool put = false;
  // The size includes the terminating null so CF_TEXT readers find the end; an empty string still
  // gets one byte.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1)) {
    if (void* at = GlobalLock(memory)) {
      std::memcpy(at, ansi.c_str(), ansi.size() + 1);
      GlobalUnlock(memory);
      put = SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    if (!put) GlobalFree(memory);  // the clipboard owns it only once set
  }
  CloseClipboard();
  return put;
}

void ShowCopiedTip(NToolTip& tip, HINSTANCE resources, UINT visibleMs) {
  const int size = NScale(16);
  HICON icon = static_cast<HICON>(
      LoadImageW(resources, MAKEINTRESOURCEW(IDI_TV_COPIED), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  POINT cursor = {};
  GetCursorPos(&cursor);
  const bool shown = tip.Show(cursor.x, cursor.y - 10, L"Copied to Clipboard", icon, visibleMs);  // keeps a copy
  if (icon) DestroyIcon(icon);
  if (!shown) return;
  MSG message;
  // Messages are dispatched here so the tip can show and hide while the caller blocks;
  // MsgWaitForMultipleObjects wakes on any input or after 25 ms to check IsShown again.
  while (tip.IsShown()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace tv
