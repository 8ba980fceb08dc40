// Reads a file's information with a decoder plug-in of the caller's own
// bitness loaded into this process (the "TvxExpColumnLoadTv" switch),
// instead of asking TipfetchInfo. The decoder library stays loaded for the
// next file of the same extension.
#pragma once
#include <windows.h>

#include <cstddef>
#include <mutex>
#include <string>

#include "TvFileInfo.h"
#include "TvPluginApi.h"
#include "TvTrace.h"
#include "clTvCodecHandler.h"
#include "clTvDecoder.h"

namespace tv {

// Open flags for reading format, tags and property elements only.
constexpr INT32 kInspectOpenFlags = 28;
// Where the audio record starts in the stream record (12 in the 64-bit
// build, 8 in the 32-bit one).
constexpr size_t kStreamAudioOffset = offsetof(TvStreamInfo, description);

class clInProcessReader {
 public:
  // Decoders are looked for in the "decoder" folder beside `module`.
  explicit clInProcessReader(HMODULE module) : module_(module) {}
  virtual ~clInProcessReader() = default;
  clInProcessReader(const clInProcessReader&) = delete;
  clInProcessReader& operator=(const clInProcessReader&) = delete;

  // Fills tags, elements and audio record of `info`; false when no decoder
  // takes the file or its Open fails. One file at a time: a plug-in instance
  // is not shared between threads.
  virtual bool Read(const std::wstring& path, FileInfo& info);
  // Unloads the decoder library.
  virtual void Release();

 private:
  HMODULE module_;
  std::mutex lock_;
  TvMessageHandles handles_ = {};
  clTvCodecHandler handler_;
  clTvDecoder decoder_;
};

}  // namespace tv
