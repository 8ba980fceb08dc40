/*
 * Reads one file's tags, property elements and raw audio record through a decoder loaded into this
 * process. Read holds the lock, finds the decoder for the path, opens a zeroed stream record with
 * the inspect flags, copies the results out, then destroys the instance; Release unloads the
 * library.
 */
#include "TvInProcessReader.h"

#include <cstring>

namespace tv {

#ifdef _WIN64
// The copied audio record must start where the stream record's layout puts it for each pointer
// size; a layout change stops the build here.
static_assert(kStreamAudioOffset == 12, "audio record offset in the 64-bit stream record");
#else
static_assert(kStreamAudioOffset == 8, "audio record offset in the 32-bit stream record");
#endif
static_assert(sizeof(TvStreamInfo) >= kStreamAudioOffset + kAudioInfoRecordBytes, "audio record size");

bool clInProcessReader::Read(const std::wstring& path, FileInfo& info) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!handler_.FindDecoder(path, decoder_, &handles_, module_)) return false;
  TvStreamInfo stream;
  std::memset(&stream, 0, sizeof(stream));
  stream.sourcePath = path.c_str();
  stream.openFlags = kInspectOpenFlags;
  const bool opened = decoder_.Open(&stream) != 0;
  if (opened) {
    // The wrapper has checked both blocks are readable at their stated sizes.
    info.tags.Load(stream.tagBlock, stream.tagBlock ? stream.tagBlockSize : 0);
    info.elements.Load(stream.propertyBlock, stream.propertyBlock ? stream.propertyBlockSize : 0);
    // Copies kAudioInfoRecordBytes raw bytes starting at the description field; the asserts above
    // ensure they lie inside the stream record.
    std::memcpy(info.audio, reinterpret_cast<const uint8_t*>(&stream) + kStreamAudioOffset, kAudioInfoRecordBytes);
  }
  decoder_.DestroyInstance();  // the library stays for the next file
  return opened;
}

void clInProcessReader::Release() {
  std::lock_guard<std::mutex> hold(lock_);
  decoder_.Unload();
}

}  // namespace tv
