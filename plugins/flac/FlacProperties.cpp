/*
 * Lists the FLAC decoder's property elements from a stream summary. It also gives the names it
 * offers and the ones shown by default, as \r-separated texts.
 */
#include "FlacProperties.h"


#include "TextCodec.h"

namespace tvf {

tvw::TagList flacProperties(const StreamSummary& s) {
  tvw::TagList props;
  props.push_back({u"Audio Quality", u"Lossless", {}});
  if (!s.vendor.empty())
    props.push_back({u"Encoder", tvw::fromUtf8(reinterpret_cast<const std::uint8_t*>(s.vendor.data()), s.vendor.size()),
                     {}});
  props.push_back({u"Audio Format", tvw::u16(("FLAC " + std::to_string(s.bitsPerSample) + "-bit").c_str()), {}});
  // Decoded PCM size: samples times channels times whole bytes per sample; 16-bit counts 2 bytes
  // and 20-bit counts 3.
  std::uint64_t pcm = s.totalSamples * s.channels * ((s.bitsPerSample + 7) / 8);
  if (pcm > 0 && s.fileSize > 0) {
    // Formatted by hand: the host may have switched the C locale's decimal point.
    std::uint64_t tenths = (s.fileSize * 1000 + pcm / 2) / pcm;
    std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
    props.push_back({u"Compression Ratio", tvw::u16(text.c_str()), {}});
  }
  props.push_back({u"MD5 Signature", s.md5 ? u"Present" : u"None", {}});
  return props;
}

std::u16string flacPropertyNames() {
  return u"Audio Quality\rEncoder\rAudio Format\rCompression Ratio\rMD5 Signature";
}

std::u16string flacDefaultPropertyNames() { return u"Audio Quality\rEncoder\rCompression Ratio"; }

}  // namespace tvf
