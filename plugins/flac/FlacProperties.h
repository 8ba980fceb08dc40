// The audio property elements the FLAC decoder reports for a file.
#pragma once
#include <cstdint>
#include <string>

#include "TagList.h"

namespace tvf {

struct StreamSummary {
  unsigned bitsPerSample = 0, channels = 0, sampleRate = 0;
  std::uint64_t totalSamples = 0;  // 0 when the file does not say
  std::uint64_t fileSize = 0;
  std::string vendor;              // the comment block's vendor string (UTF-8)
  bool md5 = false;                // STREAMINFO holds an MD5 signature
};

// Audio Quality, Encoder, Audio Format, Compression Ratio (the file's size
// against the PCM it holds, when the length is known), MD5 Signature.
tvw::TagList flacProperties(const StreamSummary& s);
std::u16string flacPropertyNames();
std::u16string flacDefaultPropertyNames();

}  // namespace tvf
