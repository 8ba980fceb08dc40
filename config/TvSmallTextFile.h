// The small ANSI text files beside the program: version texts and the codec
// install list. A size limit keeps a wrong or huge file from being read
// into memory at all.
#pragma once
#include <cstddef>
#include <string>

namespace tv {

// The text of an ANSI file up to its first zero byte; "" when it cannot be
// read or is larger than `maxBytes` (known from its size before any read).
std::wstring ReadSmallAnsiFile(const std::wstring& path, size_t maxBytes);

}  // namespace tv
