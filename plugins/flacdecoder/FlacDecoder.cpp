/*
 * Decodes FLAC files into interleaved little-endian PCM blocks for the host and answers its
 * setting queries and tag requests. open reads the metadata through libFLAC's callbacks into
 * info_, tags_, vendor_ and channelMask_, then fills the stream description, tag block and
 * property block, keeping the decoder only when audio is wanted. decodeBlock drives frame
 * decoding: writeCallback appends converted samples to audio_ and errorCallback records the first
 * fault in failed_ and streamError_. This runs until about 256 KB are gathered or the stream ends,
 * where the sample count and MD5 signature are checked. fail reports and closes, so each failing
 * path it handles leaves the instance closed.
 */
#include "FlacDecoder.h"

#include <algorithm>
#include <climits>

#include "ContractRecords.h"
#include "FlacMetadata.h"
#include "FlacProperties.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "VorbisTags.h"
#include "WaveTags.h"
#include "Win32File.h"

namespace tvf {

namespace {
// decodeBlock stops taking frames once audio_ reaches this size, so a block can exceed it by up to
// one frame.
constexpr std::size_t kBlockTarget = 256 * 1024;
// Bits of TvStreamInfo::openFlags.
constexpr int kOpenAudio = 1, kOpenProperties = 4, kOpenTags = 8;

std::wstring quoted(const std::wstring& path) { return L"'" + path + L"'"; }

std::uint64_t fileSizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return 0;
  return (std::uint64_t(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::wstring describeError(FLAC__StreamDecoderErrorStatus status) {
  switch (status) {
    case FLAC__STREAM_DECODER_ERROR_STATUS_LOST_SYNC: return L"the frames lose their synchronisation";
    case FLAC__STREAM_DECODER_ERROR_STATUS_BAD_HEADER: return L"a frame header is damaged";
    case FLAC__STREAM_DECODER_ERROR_STATUS_FRAME_CRC_MISMATCH: return L"a frame's checksum does not match";
    case FLAC__STREAM_DECODER_ERROR_STATUS_UNPARSEABLE_STREAM: return L"the stream cannot be parsed";
    case FLAC__STREAM_DECODER_ERROR_STATUS_BAD_METADATA: return L"a metadata block is damaged";
    // Any other status uses libFLAC's own text.
    default: return tvw::widen(FLAC__StreamDecoderErrorStatusString[status]);
  }
}

// Turns libFLAC's per-channel arrays into frames of interleaved samples; each sample is shifted
// left by shift to fill its container and written by store into bytes bytes.
template <typename Store>
void interleave(const FLAC__int32* const buffer[], unsigned channels, unsigned samples, unsigned shift,
                std::uint8_t* out, unsigned bytes, Store store) {
  for (unsigned i = 0; i < samples; ++i)
    for (unsigned c = 0; c < channels; ++c, out += bytes) store(out, std::uint32_t(buffer[c][i]) << shift);
}
}  // namespace

bool FlacDecoder::get(const std::u16string& key, TvSettingValue* v) {
  if (!v) return false;
  if (key == u"Decodes") {
    // Only entry 0 exists; it gives the extension and the format name.
    if (v->index != 0) return false;
    // The answers are kept in the members reply_ and reply2_, and the returned text is made from
    // them.
    reply_ = u".flac";
    reply2_ = u"FLAC Audio";
    v->text = tvw::wideText(reply_);
    v->text2 = tvw::wideText(reply2_);
    return true;
  }
  if (key == u"Decoder Description") {
    reply_ = u"FLAC Decoder";
  } else if (key == u"Property Elements") {
    reply_ = flacPropertyNames();
  } else if (key == u"Default Property Elements") {
    reply_ = flacDefaultPropertyNames();
  } else {
    return false;  // no options, no relay requests
  }
  v->text = tvw::wideText(reply_);
  return true;
}

bool FlacDecoder::set(const std::u16string& key, TvSettingValue* v) {
  // These keys are accepted and have no effect.
  if (key == u"BatchID" || key == u"Decode As" || key == u"CommunicateResult") return true;  // already lossless
  if (key != u"IDTags") return false;
  if (!v || !v->text) {
    report_.error(L"Error: FLAC: no file was named for writing tags.", "FLAC::Set");
    return false;
  }
  // v->number is the byte count of the tag block in v->data; 0 with no data means an empty update.
  if (v->number < 0 || (v->number > 0 && !v->data)) {
    report_.error(L"Error: FLAC: the tag block to write is missing.", "FLAC::Set");
    return false;
  }
  tvw::TagList updates = tvw::decodeTagBlock(static_cast<const std::uint8_t*>(v->data), std::size_t(v->number));
  return rewriteFlacTags(
      v->text, [&](tvw::TagList& tags) { tvw::applyTagUpdates(tags, updates); }, report_, "FLAC::Set");
}

bool FlacDecoder::deleteTags(const WCHAR* path, const WCHAR* names) {
  if (!path) {
    report_.error(L"Error: FLAC: no file was named for deleting tags.", "FLAC::DeleteATag");
    return false;
  }
  // With no name list, every element is removed.
  if (!names) return rewriteFlacTags(path, [](tvw::TagList& tags) { tags.clear(); }, report_, "FLAC::DeleteATag");
  std::vector<std::u16string> list = tvw::splitNameList(reinterpret_cast<const char16_t*>(names));
  return rewriteFlacTags(
      path, [&](tvw::TagList& tags) { tvw::removeTags(tags, list); }, report_, "FLAC::DeleteATag");
}

// Closing here means a failed Open or DecodeBlock does not leave a half-open decoder behind.
bool FlacDecoder::fail(const std::wstring& reason, const char* function) {
  report_.error(L"Error: FLAC: " + quoted(path_) + L" " + reason + L".", function);
  close();
  return false;
}

// Gives the current position for messages, e.g. "at byte 8192, after sample 4096"; the byte part
// is left out when libFLAC cannot give it.
std::wstring FlacDecoder::where() const {
  FLAC__uint64 byte = 0;
  std::wstring at;
  if (decoder_ && FLAC__stream_decoder_get_decode_position(decoder_, &byte))
    at = L"at byte " + std::to_wstring(byte) + L", ";
  return at + L"after sample " + std::to_wstring(samplesDone_);
}

bool FlacDecoder::open(TvStreamInfo* s) {
  // Clears the previous file's state first.
  close();
  if (!s || !s->sourcePath) {
    report_.error(L"Error: FLAC: Open was given no file.", "FLAC::Open");
    return false;
  }
  path_ = s->sourcePath;
  StdFile file = openStdFile(path_, L"rb");
  if (!file) {
    report_.error(L"Error: FLAC: unable to open " + quoted(path_) + L": " + tvw::lastErrorText() + L".", "FLAC::Open");
    return false;
  }
  std::uint64_t fileSize = fileSizeOf(path_);
  int flags = s->openFlags;
  // Pictures are requested only when tags or properties are wanted.
  wantTags_ = (flags & (kOpenTags | kOpenProperties)) != 0;
  decoder_ = FLAC__stream_decoder_new();
  if (!decoder_) return fail(L"cannot be decoded: out of memory", "FLAC::Open");
  // With checking on, finish() reports an MD5 mismatch once all the audio has been decoded.
  FLAC__stream_decoder_set_md5_checking(decoder_, true);
  // The comments also carry a WAVE source's speaker layout.
  FLAC__stream_decoder_set_metadata_respond(decoder_, FLAC__METADATA_TYPE_VORBIS_COMMENT);
  if (wantTags_) FLAC__stream_decoder_set_metadata_respond(decoder_, FLAC__METADATA_TYPE_PICTURE);
  // libFLAC owns the file from here and closes it when it finishes.
  FLAC__StreamDecoderInitStatus init =
      FLAC__stream_decoder_init_FILE(decoder_, file.release(), writeCallback, metadataCallback, errorCallback, this);
  if (init != FLAC__STREAM_DECODER_INIT_STATUS_OK)
    return fail(L"cannot be decoded: " + tvw::widen(FLAC__StreamDecoderInitStatusString[init]), "FLAC::Open");
  // Calls metadataCallback for STREAMINFO and for each block type the decoder was told to respond
  // to.
  bool read = FLAC__stream_decoder_process_until_end_of_metadata(decoder_) != 0;
  // A missing STREAMINFO is reported first, since without it nothing else can be judged.
  if (!haveInfo_)
    return fail(streamError_.empty() ? L"is not a FLAC file" : L"is not a readable FLAC file: " + streamError_,
                "FLAC::Open");
  if (!read || failed_)
    return fail(L"has damaged metadata (" + (streamError_.empty() ? where() : streamError_) + L")", "FLAC::Open");
  // Only 4 to 32 bits and 1 to 8 channels are taken; the rate is a divisor below, so it must not
  // be 0.
  if (info_.bits_per_sample < 4 || info_.bits_per_sample > 32 || info_.channels < 1 || info_.channels > 8 ||
      info_.sample_rate == 0)
    return fail(L"has a format the decoder does not take (" + std::to_wstring(info_.channels) + L" channels, " +
                    std::to_wstring(info_.bits_per_sample) + L"-bit, " + std::to_wstring(info_.sample_rate) + L" Hz)",
                "FLAC::Open");

  // Samples are rounded up to whole bytes and moved to the top: 20 bits go into 24 with shift_ 4,
  // and 4 bits go into 8, also with shift_ 4.
  unsigned container = (info_.bits_per_sample + 7) / 8 * 8;
  shift_ = container - info_.bits_per_sample;
  tvw::SampleType type = container == 8    ? tvw::SampleType::UInt8
                         : container == 16 ? tvw::SampleType::Int16
                         : container == 24 ? tvw::SampleType::Int24
                                           : tvw::SampleType::Int32;
  // A speaker layout other than FLAC's own needs the extensible header.
  bool ownLayout = channelMask_ != 0 && channelMask_ != flacChannelMask(info_.channels);
  format_ = tvw::makeFormat(type, std::uint16_t(info_.channels), info_.sample_rate, ownLayout);
  // Whenever the format is extensible, the valid bits and a mask are filled in; FLAC's default
  // mask is used when the file has none of its own.
  if (format_.isExtensible()) {
    format_.validBits = std::uint16_t(info_.bits_per_sample);
    format_.channelMask = ownLayout ? channelMask_ : flacChannelMask(info_.channels);
  }
  tvw::storeFormat(format_, s->description.format);
  std::uint64_t pcmBitRate = std::uint64_t(format_.blockAlign) * format_.sampleRate * 8;
  std::uint64_t lengthMs = info_.total_samples * 1000 / info_.sample_rate;
  // The average rate comes from file size over length: 10,000,000 bytes over 60,000 ms give
  // 10,000,000 × 8000 / 60,000 = 1,333,333 bit/s. With the length unknown (total samples 0), the
  // PCM rate is used, e.g. 4 × 44,100 × 8 = 1,411,200 for 16-bit stereo.
  std::uint64_t bitRate = lengthMs > 0 ? fileSize * 8000 / lengthMs : pcmBitRate;
  s->description.bitRate = INT32(std::min<std::uint64_t>(bitRate, INT_MAX));
  s->description.lengthMs = INT64(lengthMs);
  s->description.sourceBytes = INT64(fileSize);

  if (flags & kOpenTags) {
    // tagBlock_ and propertyBlock_ are members, and close does not clear them, so the pointers
    // given to the host outlive an inspection-only open.
    tagBlock_ = tvw::encodeTagBlock(tags_);
    s->tagBlock = tagBlock_.data();
    s->tagBlockSize = INT32(tagBlock_.size());
  }
  if (flags & kOpenProperties) {
    StreamSummary summary;
    summary.bitsPerSample = info_.bits_per_sample;
    summary.channels = info_.channels;
    summary.sampleRate = info_.sample_rate;
    summary.totalSamples = info_.total_samples;
    summary.fileSize = fileSize;
    summary.vendor = vendor_;
    // An all-zero signature in STREAMINFO means none was stored.
    summary.md5 = std::any_of(std::begin(info_.md5sum), std::end(info_.md5sum), [](FLAC__byte b) { return b != 0; });
    propertyBlock_ = tvw::encodeTagBlock(flacProperties(summary));
    s->propertyBlock = propertyBlock_.data();
    s->propertyBlockSize = INT32(propertyBlock_.size());
  }
  // Once encoded, the elements are not needed while streaming.
  tags_.clear();
  if (!(flags & kOpenAudio)) {
    close();  // inspection only: do not hold the file
    return true;
  }
  streaming_ = true;
  return true;
}

bool FlacDecoder::close() {
  if (decoder_) {
    FLAC__stream_decoder_finish(decoder_);
    FLAC__stream_decoder_delete(decoder_);
    decoder_ = nullptr;
  }
  // format_, info_, shift_ and the tag and property blocks keep their values.
  streaming_ = ended_ = failed_ = haveInfo_ = haveComments_ = false;
  channelMask_ = 0;
  tags_.clear();
  samplesDone_ = 0;
  pictures_ = 0;
  streamError_.clear();
  vendor_.clear();
  return true;
}

bool FlacDecoder::decodeBlock(TvAudioBlock* b) {
  if (!b) return false;
  if (!streaming_) {
    report_.error(L"Error: FLAC: no file is open for decoding.", "FLAC::DecodeBlock");
    return false;
  }
  std::uint64_t startSample = samplesDone_;
  audio_.clear();
  // Each process_single call may run writeCallback or errorCallback, so failed_ is checked after
  // every call.
  while (!ended_ && audio_.size() < kBlockTarget) {
    bool ok = FLAC__stream_decoder_process_single(decoder_) != 0;
    if (failed_) return fail(L"is damaged: " + streamError_, "FLAC::DecodeBlock");
    FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder_);
    // Reaching the end stops the loop even if the call returned false; any other false is a
    // decoding failure.
    if (state == FLAC__STREAM_DECODER_END_OF_STREAM) {
      ended_ = true;
    } else if (!ok) {
      return fail(L"cannot be decoded (" + where() + L"): " + tvw::widen(FLAC__StreamDecoderStateString[state]),
                  "FLAC::DecodeBlock");
    }
  }
  if (ended_) {
    // A known total must match the decoded count exactly; a total of 0 means the header gave no
    // length, so no count is checked.
    if (info_.total_samples != 0 && samplesDone_ < info_.total_samples)
      return fail(L"ends early: " + std::to_wstring(samplesDone_) + L" of " + std::to_wstring(info_.total_samples) +
                      L" samples are present",
                  "FLAC::DecodeBlock");
    if (info_.total_samples != 0 && samplesDone_ > info_.total_samples)
      return fail(L"is damaged: it holds " + std::to_wstring(samplesDone_) + L" samples, its header says " +
                      std::to_wstring(info_.total_samples),
                  "FLAC::DecodeBlock");
    // finish() compares the audio with the MD5 signature of STREAMINFO.
    bool md5ok = FLAC__stream_decoder_finish(decoder_) != 0;
    if (!md5ok) return fail(L"is damaged: its audio does not match its MD5 signature", "FLAC::DecodeBlock");
  }
  std::uint64_t bytesPerSecond = std::uint64_t(format_.blockAlign) * format_.sampleRate;
  std::size_t n = audio_.size();
  // The last block may be empty, with a null pointer and size 0.
  b->data = n ? audio_.data() : nullptr;
  b->dataSize = INT32(n);
  tvw::storeFormat(format_, b->format);
  b->bitRate = INT32(std::min<std::uint64_t>(bytesPerSecond * 8, INT_MAX));
  // Both values come from sample counts, so rounding does not build up: at 44,100 Hz, a block
  // starting at sample 44,100 has position 1000 ms.
  b->durationMs = INT64((samplesDone_ - startSample) * 1000 / format_.sampleRate);
  b->positionMs = INT64(startSample * 1000 / format_.sampleRate);
  b->lastBlock = ended_ ? 1 : 0;
  // Later calls report that no file is open; the finished decoder is deleted by close.
  if (ended_) streaming_ = false;
  return true;
}

FLAC__StreamDecoderWriteStatus FlacDecoder::writeCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                          const FLAC__int32* const buffer[], void* self) {
  auto* d = static_cast<FlacDecoder*>(self);
  const FLAC__FrameHeader& h = frame->header;
  // A frame laid out unlike STREAMINFO would not fit the output format, so decoding is aborted and
  // failed_ tells decodeBlock why.
  if (h.channels != d->info_.channels || h.bits_per_sample != d->info_.bits_per_sample) {
    d->failed_ = true;
    d->streamError_ = L"a frame " + d->where() + L" has " + std::to_wstring(h.channels) + L" channels of " +
                      std::to_wstring(h.bits_per_sample) + L" bits, unlike the stream";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  // The container size per sample, e.g. blockAlign 6 over 2 channels gives 3.
  unsigned bytes = d->format_.blockAlign / h.channels;
  std::size_t at = d->audio_.size();
  // audio_ grows by blocksize frames; earlier frames of this block stay in front.
  d->audio_.resize(at + std::size_t(h.blocksize) * d->format_.blockAlign);
  std::uint8_t* out = d->audio_.data() + at;
  switch (bytes) {
    case 1:
      interleave(buffer, h.channels, h.blocksize, d->shift_, out, 1,
                 [](std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v + 128); });
      break;
    case 2:
      // Multi-byte samples are written little-endian, low byte first.
      interleave(buffer, h.channels, h.blocksize, d->shift_, out, 2, [](std::uint8_t* p, std::uint32_t v) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
      });
      break;
    case 3:
      interleave(buffer, h.channels, h.blocksize, d->shift_, out, 3, [](std::uint8_t* p, std::uint32_t v) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
      });
      break;
    default:
      interleave(buffer, h.channels, h.blocksize, d->shift_, out, 4, [](std::uint8_t* p, std::uint32_t v) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
        p[3] = std::uint8_t(v >> 24);
      });
  }
  d->samplesDone_ += h.blocksize;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FlacDecoder::metadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* self) {
  auto* d = static_cast<FlacDecoder*>(self);
  if (m->type == FLAC__METADATA_TYPE_STREAMINFO) {
    d->info_ = m->data.stream_info;
    d->haveInfo_ = true;
  } else if (m->type == FLAC__METADATA_TYPE_VORBIS_COMMENT) {
    if (d->haveComments_) return;  // only the first comment block counts
    d->haveComments_ = true;
    // With no pictures given, this yields just the comment elements.
    tvw::TagList comments = tagsFromBlocks(m, {});
    d->vendor_ = vendorOf(m);
    d->channelMask_ = channelMaskOf(m);
    // Comments go before any pictures already read.
    d->tags_.insert(d->tags_.begin(), comments.begin(), comments.end());
  } else if (m->type == FLAC__METADATA_TYPE_PICTURE) {
    Picture p;
    // Pictures are numbered from 1 in file order; a block pictureFromBlock rejects takes no
    // number.
    if (pictureFromBlock(m, p)) d->tags_.push_back(elementForPicture(p, ++d->pictures_));
  }
}

void FlacDecoder::errorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* self) {
  auto* d = static_cast<FlacDecoder*>(self);
  if (d->failed_) return;  // the first fault is the one reported
  d->failed_ = true;
  // where() records the byte position and sample count at the moment libFLAC reported the fault.
  d->streamError_ = describeError(status) + L" (" + d->where() + L")";
}

}  // namespace tvf
