/*
 * Checks plug-in memory through VirtualQuery before the host reads it. A range is walked region by
 * region, and each region must be committed and carry a readable or writable protection without
 * guard or no-access flags. CopyPluginText uses the same walk to find a text's terminating zero
 * without reading past accessible memory. The block checks build on the range checks to empty
 * audio data that cannot be read and to cut wave format sizes.
 */
#include "TvPluginGuard.h"

#include <cstdint>

#include "TvTrace.h"

namespace tv {
namespace {

bool IsReadableProtection(DWORD protect) {
  if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
  // The low byte holds the base access; modifier flags such as PAGE_NOCACHE sit above it and are
  // ignored.
  const DWORD access = protect & 0xFF;
  return access == PAGE_READONLY || access == PAGE_READWRITE || access == PAGE_WRITECOPY ||
         access == PAGE_EXECUTE_READ || access == PAGE_EXECUTE_READWRITE ||
         access == PAGE_EXECUTE_WRITECOPY;
}

bool IsWritableProtection(DWORD protect) {
  if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
  const DWORD access = protect & 0xFF;
  return access == PAGE_READWRITE || access == PAGE_WRITECOPY ||
         access == PAGE_EXECUTE_READWRITE || access == PAGE_EXECUTE_WRITECOPY;
}

// End of the accessible region that contains `p`, or 0 when `p` is not accessible.
uintptr_t AccessibleEnd(uintptr_t p, bool forWrite) {
  MEMORY_BASIC_INFORMATION info = {};
  // A short answer means the address could not be queried, and it counts as not accessible.
  if (VirtualQuery(reinterpret_cast<const void*>(p), &info, sizeof(info)) != sizeof(info)) return 0;
  if (info.State != MEM_COMMIT) return 0;
  if (!(forWrite ? IsWritableProtection(info.Protect) : IsReadableProtection(info.Protect))) return 0;
  // The reported region runs from the page holding `p` with one state and protection, so its end
  // is the next address whose access must be asked again.
  return reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
}

bool IsAccessibleRange(const void* p, size_t bytes, bool forWrite) {
  if (!p) return false;
  uintptr_t at = reinterpret_cast<uintptr_t>(p);
  if (bytes > UINTPTR_MAX - at) return false;  // wraps around the address space
  const uintptr_t end = at + bytes;
  // Each step jumps to the end of the region holding `at`. For example, 10 bytes starting 4 bytes
  // before a page end need two queries and fail if the next page is not committed.
  while (at < end) {
    const uintptr_t regionEnd = AccessibleEnd(at, forWrite);
    if (regionEnd <= at) return false;
    at = regionEnd;
  }
  return true;
}

}  // namespace

bool IsReadableRange(const void* p, size_t bytes) { return IsAccessibleRange(p, bytes, false); }

bool IsWritableRange(const void* p, size_t bytes) { return IsAccessibleRange(p, bytes, true); }

bool CopyPluginText(const WCHAR* text, std::wstring& out, size_t maxChars) {
  out.clear();
  uintptr_t at = reinterpret_cast<uintptr_t>(text);
  // An odd address cannot hold aligned UTF-16 characters. Because regions end page-aligned, an
  // even start also keeps any character from straddling a region end.
  if (!text || (at & 1)) return false;
  size_t scanned = 0;
  // `scanned` counts characters examined. The terminator may sit at index maxChars, so a text of
  // exactly maxChars characters is still accepted.
  while (scanned <= maxChars) {
    const uintptr_t regionEnd = AccessibleEnd(at, false);
    if (regionEnd <= at) return false;  // ran into memory it may not read
    const WCHAR* c = reinterpret_cast<const WCHAR*>(at);
    const WCHAR* last = reinterpret_cast<const WCHAR*>(regionEnd);  // regions end page-aligned
    for (; c < last && scanned <= maxChars; ++c, ++scanned) {
      if (*c == 0) {
        out.assign(text, scanned);
        return true;
      }
    }
    // The scan resumes at the next region; if the limit stopped the inner loop, the outer test
    // ends the scan.
    at = reinterpret_cast<uintptr_t>(c);
  }
  return false;  // no terminator within the limit
}

bool IsReadableBlock(const void* block, INT32 size) {
  // A zero size needs no memory at all, even at a null pointer.
  if (size == 0) return true;
  if (size < 0) return false;
  return IsReadableRange(block, static_cast<size_t>(size));
}

void CopySettingTexts(const TvSettingValue& value, TvSettingTexts& texts) {
  // Each text is judged on its own, so a missing text leaves the others usable.
  texts.hasText = CopyPluginText(value.text, texts.text);
  texts.hasText2 = CopyPluginText(value.text2, texts.text2);
  texts.hasText3 = CopyPluginText(value.text3, texts.text3);
}

void KeepWaveFormatInBounds(WAVEFORMATEXTENSIBLE& format) {
  // With the usual 40- and 18-byte layouts, room is 22: an extra size of 30 becomes 22, while 0 or
  // 22 stay as they are.
  const WORD room = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
  if (format.Format.cbSize > room) format.Format.cbSize = room;
}

bool CheckReturnedBlock(TvAudioBlock& block, std::wstring& actionCopy,
                        const TvMessageHandles* handles, const char* function) {
  KeepWaveFormatInBounds(block.format);
  if (block.actionText) {
    // An action text that cannot be copied is dropped rather than passed on. actionCopy owns the
    // characters the block now points at, so it must outlive the block's use.
    block.actionText =
        CopyPluginText(block.actionText, actionCopy, kMaxActionTextChars) ? actionCopy.c_str() : nullptr;
  }
  if (!block.data) {
    block.dataSize = 0;  // no data pointer is no data, whatever size came with it
    return true;
  }
  // The size is signed, so a negative size fails here as well as one that runs into unreadable
  // memory.
  if (IsReadableBlock(block.data, block.dataSize)) return true;
  ReportError(L"A plug-in returned audio data that cannot be read (" + std::to_wstring(block.dataSize) +
                  L" bytes).",
              handles, function);
  block.data = nullptr;
  block.dataSize = 0;
  return false;
}

}  // namespace tv
