// One encoder instance: writes the blocks it is given to a FLAC file with
// libFLAC, the host's tags as Vorbis comments and PICTURE blocks, a seek
// table and padding for later tag edits. STREAMINFO (MD5 signature, total
// samples) and the seek table are filled in when the stream ends.
#pragma once
#include <FLAC/stream_encoder.h>
#include <TvPluginApi.h>

#include <string>
#include <vector>

#include "FlacMetadata.h"
#include "PluginReport.h"
#include "WaveFormat.h"

namespace tvf {

class FlacEncoder {
 public:
  explicit FlacEncoder(const TvMessageHandles* handles) : report_(handles) {}
  ~FlacEncoder() { reset(); }
  FlacEncoder(const FlacEncoder&) = delete;
  FlacEncoder& operator=(const FlacEncoder&) = delete;

  bool get(const std::u16string& key, TvSettingValue* value);
  bool set(const std::u16string& key, TvSettingValue* value);
  bool begin(TvConversionInfo* conversion);
  bool encodeBlock(TvAudioBlock* block);
  bool end(TvConversionInfo* conversion, INT32* writeTags);

 private:
  void reset();
  std::wstring encoderState() const;

  tvw::PluginReport report_;
  FLAC__StreamEncoder* encoder_ = nullptr;
  std::vector<MetadataBlock> blocks_;  // kept until the stream ends: libFLAC fills the seek table
  tvw::WaveFormat input_;
  unsigned bits_ = 0;  // bits per sample written
  std::vector<FLAC__int32> samples_;
  tvw::Bytes converted_;
  std::wstring path_;
  std::u16string reply_, reply2_, reply3_;
};

}  // namespace tvf
