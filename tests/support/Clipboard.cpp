/*
 * Reads the CF_TEXT contents, tests for a format and empties the clipboard, each call opening and
 * closing the clipboard itself.
 */
#include "Clipboard.h"

#include <cstring>

namespace tvtest {

std::string ClipboardAnsiText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* at = static_cast<const char*>(GlobalLock(data))) {
      // strnlen bounded by the block size stops at the terminator, or at the block's end when
      // there is none.
      text.assign(at, strnlen(at, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool ClipboardHas(UINT format) { return IsClipboardFormatAvailable(format) != FALSE; }

bool ClearClipboard() {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  CloseClipboard();
  return true;
}

}  // namespace tvtest
