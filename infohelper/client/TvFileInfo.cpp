/*
 * Reads the fixed little-endian fields of the 68-byte audio record, and fills a FileInfo from a
 * helper answer that ReadAudioInfoAnswer has accepted.
 */
#include "TvFileInfo.h"

#include <cstring>

namespace tv {

namespace {

template <typename T>
T LittleEndian(const uint8_t* at) {
  uint64_t value = 0;
  // Assembles sizeof(T) bytes lowest first into 64 bits and then narrows to T. For example, 44 AC
  // 00 00 gives 44100.
  for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t(at[i]) << (8 * i);
  return T(value);
}

}  // namespace

// Every field read ends within the record; the last, at +52, ends at byte 60 of 68.
AudioFields ReadAudioFields(const uint8_t (&audio)[kAudioInfoRecordBytes]) {
  AudioFields fields;
  fields.channels = LittleEndian<uint16_t>(audio + 2);
  fields.sampleRate = LittleEndian<uint32_t>(audio + 4);
  fields.averageBytesPerSecond = LittleEndian<uint32_t>(audio + 8);
  fields.bitsPerSample = LittleEndian<uint16_t>(audio + 14);
  fields.bitRate = LittleEndian<int32_t>(audio + 40);
  fields.lengthMs = LittleEndian<int64_t>(audio + 44);
  fields.fileSize = LittleEndian<int64_t>(audio + 52);
  return fields;
}

bool ReadFileInfoAnswer(const uint8_t* data, size_t size, FileInfo& info) {
  AudioInfoAnswer answer;
  if (!ReadAudioInfoAnswer(data, size, answer)) return false;
  // A tag block that is malformed inside keeps the elements read before the fault.
  info.tags.Load(answer.tagBlock.data(), int64_t(answer.tagBlock.size()));
  info.elements.Load(answer.propertyBlock.data(), int64_t(answer.propertyBlock.size()));
  // The audio record is copied only after the answer was accepted, so a refused answer leaves all
  // of info untouched.
  std::memcpy(info.audio, answer.audio, kAudioInfoRecordBytes);
  return true;
}

}  // namespace tv
