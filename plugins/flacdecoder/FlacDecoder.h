// One decoder instance: opens a FLAC file, hands out its format, tags and
// properties, decodes it in blocks of whole frames, and writes or deletes
// its tags.
#pragma once
#include <FLAC/stream_decoder.h>
#include <TvPluginApi.h>

#include <string>

#include "FlacFile.h"
#include "PluginReport.h"
#include "TagList.h"
#include "WaveFormat.h"

namespace tvf {

class FlacDecoder {
 public:
  explicit FlacDecoder(const TvMessageHandles* handles) : report_(handles) {}
  ~FlacDecoder() { close(); }
  FlacDecoder(const FlacDecoder&) = delete;
  FlacDecoder& operator=(const FlacDecoder&) = delete;

  bool get(const std::u16string& key, TvSettingValue* value);
  bool set(const std::u16string& key, TvSettingValue* value);
  bool open(TvStreamInfo* stream);
  bool close();
  bool decodeBlock(TvAudioBlock* block);
  bool deleteTags(const WCHAR* path, const WCHAR* names);

 private:
  static FLAC__StreamDecoderWriteStatus writeCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                      const FLAC__int32* const buffer[], void* self);
  static void metadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* self);
  static void errorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* self);
  bool fail(const std::wstring& reason, const char* function);
  std::wstring where() const;

  tvw::PluginReport report_;
  FLAC__StreamDecoder* decoder_ = nullptr;
  std::wstring path_;
  bool streaming_ = false, ended_ = false, failed_ = false;
  // What the metadata gave.
  bool haveInfo_ = false, haveComments_ = false;
  FLAC__StreamMetadata_StreamInfo info_{};
  tvw::TagList tags_;
  std::string vendor_;
  int pictures_ = 0;
  std::uint32_t channelMask_ = 0;  // from the comments; 0 when they keep none
  bool wantTags_ = false;
  // The output format and what has been decoded.
  tvw::WaveFormat format_;
  unsigned shift_ = 0;
  std::uint64_t samplesDone_ = 0;
  std::wstring streamError_;
  tvw::Bytes audio_, tagBlock_, propertyBlock_;
  std::u16string reply_, reply2_;
};

}  // namespace tvf
