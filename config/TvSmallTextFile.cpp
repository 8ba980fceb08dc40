/*
 * Reads a small ANSI file whole into memory once its size is known to fit, then widens the text up
 * to its first zero byte.
 */
#include "TvSmallTextFile.h"

#include <string>

#include "TvCodePage.h"
#include "TvFile.h"

namespace tv {

std::wstring ReadSmallAnsiFile(const std::wstring& path, size_t maxBytes) {
  clTvFile file;
  if (!file.OpenRead(path, false)) return std::wstring();
  const uint64_t size = file.Size();
  // The size is checked before anything is allocated, and the MAXDWORD bound keeps the DWORD
  // length passed to Read exact.
  if (size > uint64_t(maxBytes) || size > uint64_t(MAXDWORD)) return std::wstring();
  std::string text(size_t(size), '\0');
  if (size != 0) {
    bool failed = false;
    if (file.Read(&text[0], DWORD(size), kSeekFromStart, &failed) != size || failed) return std::wstring();
  }
  return AnsiToWide(text.substr(0, text.find('\0')));  // a zero byte ends the text
}

}  // namespace tv
