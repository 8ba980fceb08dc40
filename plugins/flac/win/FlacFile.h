// FLAC files by wide path for libFLAC, and tag rewriting through its
// metadata interface: padding is reused when the new tags fit, otherwise a
// new file is written beside the old one and moved over it once complete.
// The audio frames are never touched.
#pragma once
#include <FLAC/callback.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "PluginReport.h"
#include "TagList.h"

namespace tvf {

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using StdFile = std::unique_ptr<std::FILE, FileClose>;

StdFile openStdFile(const std::wstring& path, const wchar_t* mode);
// Read, write, seek, tell, eof and close over a FILE* handle.
FLAC__IOCallbacks stdFileCallbacks();

// Reads the file's tags, lets `edit` change them, and writes them back when
// anything changed. Error lines name the file and say why.
bool rewriteFlacTags(const std::wstring& path, const std::function<void(tvw::TagList&)>& edit,
                     const tvw::PluginReport& report, const char* function);

}  // namespace tvf
