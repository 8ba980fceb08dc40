/*
 * Builds one FLAC file per conversion with libFLAC. begin() checks the input format and picks the
 * stored sample width, then builds the comment, picture, seek-table and padding blocks, opens the
 * output file and starts the encoder. encodeBlock() turns each block's little-endian interleaved
 * bytes into 32-bit samples, shifts them down to that width and hands them to libFLAC. end()
 * finishes the stream and releases everything. encoder_, blocks_, input_ and bits_ are shared
 * state that begin() sets up, so the other two calls fail or misbehave unless begin() succeeded
 * first.
 */
#include "FlacEncoder.h"

#include "ContractRecords.h"
#include "FlacFile.h"
#include "FlacOptions.h"
#include "Samples.h"
#include "StoredSettings.h"
#include "TextCodec.h"
#include "VorbisTags.h"
#include "Win32File.h"

namespace tvf {

namespace {
constexpr unsigned kPaddingBytes = 8192;   // room for later tag edits
// Seek points are spaced by time; at 44100 Hz one point lands every 441000 samples.
constexpr unsigned kSeekPointSeconds = 10;

std::wstring quoted(const std::wstring& path) { return L"'" + path + L"'"; }
}  // namespace

// The reply strings are members, so the text they back stays in place after this call returns;
// unknown keys answer false.
bool FlacEncoder::get(const std::u16string& key, TvSettingValue* v) {
  if (!v) return false;
  if (key == u"Extension") {
    reply_ = u".flac";
    v->text = tvw::wideText(reply_);
    return true;
  }
  // Lossless output: ask the decoder for its best.
  if (key == u"NeedHQAudio") return true;
  if (key == u"Options") {
    const auto& table = flacOptionTable();
    // v->index picks an option row and v->number picks one of its entries; either one out of range
    // answers false rather than indexing past the table.
    if (v->index < 0 || std::size_t(v->index) >= table.size()) return false;
    const tvw::EncoderOption& option = table[std::size_t(v->index)];
    if (v->number < 0 || std::size_t(v->number) >= option.entries.size()) return false;
    reply_ = tvw::u16(option.label);
    reply2_ = tvw::u16(option.link);
    reply3_ = tvw::u16(option.entries[std::size_t(v->number)]);
    v->text = tvw::wideText(reply_);
    v->text2 = tvw::wideText(reply2_);
    v->text3 = tvw::wideText(reply3_);
    return true;
  }
  return false;  // "SendRawUnCompressed", "Communicate": no
}

// Only these three keys are accepted, and their values are ignored.
bool FlacEncoder::set(const std::u16string& key, TvSettingValue*) {
  return key == u"BatchID" || key == u"Priority" || key == u"CommunicateResult";
}

// finish() comes before delete() so the stream is completed and the file closed. blocks_ is
// cleared only after that, because libFLAC holds pointers to these blocks until the stream ends.
void FlacEncoder::reset() {
  if (encoder_) {
    FLAC__stream_encoder_finish(encoder_);  // closes the file
    FLAC__stream_encoder_delete(encoder_);
    encoder_ = nullptr;
  }
  blocks_.clear();
}

// The raw libFLAC state name is replaced with plainer text for verify failures and write failures;
// every other state keeps its library name.
std::wstring FlacEncoder::encoderState() const {
  FLAC__StreamEncoderState s = FLAC__stream_encoder_get_state(encoder_);
  std::wstring text = tvw::widen(FLAC__StreamEncoderStateString[s]);
  if (s == FLAC__STREAM_ENCODER_VERIFY_DECODER_ERROR || s == FLAC__STREAM_ENCODER_VERIFY_MISMATCH_IN_AUDIO_DATA)
    text = L"verifying found the encoded audio different from the input (" + text + L")";
  else if (s == FLAC__STREAM_ENCODER_IO_ERROR || s == FLAC__STREAM_ENCODER_CLIENT_ERROR)
    text = L"the file could not be written (disk full?)";
  return text;
}

bool FlacEncoder::begin(TvConversionInfo* c) {
  // Starting over drops any encoder left from an earlier conversion that never reached end().
  reset();
  const char* fn = "FLAC::ENC_BeginConversion";
  if (!c || !c->outputPath || !c->description) {
    report_.error(L"Error: FLAC encoder: the conversion names no output file or format.", fn);
    return false;
  }
  path_ = c->outputPath;
  input_ = tvw::loadFormat(c->description->format);
  std::string reason;
  if (!tvw::validateFormat(input_, reason)) {
    report_.error(L"Error: FLAC encoder: the audio cannot be written: " + tvw::widen(reason) + L".", fn);
    return false;
  }
  if (input_.channels > 8 || !FLAC__format_sample_rate_is_valid(input_.sampleRate)) {
    report_.error(L"Error: FLAC encoder: FLAC holds 1 to 8 channels at up to 655350 Hz, not " +
                      std::to_wstring(input_.channels) + L" channels at " + std::to_wstring(input_.sampleRate) +
                      L" Hz.",
                  fn);
    return false;
  }
  tvw::SampleType type = input_.sampleType();
  // Floats are stored as 24-bit integers. Integer input keeps its container width unless an
  // extensible format declares fewer valid bits; 20 valid bits in a 24-bit container give bits_ =
  // 20, and encodeBlock then shifts each sample right by 4.
  bits_ = tvw::isFloat(type) ? 24 : tvw::bitsOf(type);
  if (input_.isExtensible() && input_.validBits >= 4 && input_.validBits < bits_ && !tvw::isFloat(type))
    bits_ = input_.validBits;  // the container's unused low bits are not stored
  if (tvw::isFloat(type))
    report_.information(L"Information: FLAC encoder: float samples are written as 24-bit integers.", fn);

  FlacChoices choices;
  // The codec command line is weighed together with the stored choices for the first two option
  // rows; an invalid combination fills reason and stops the conversion.
  if (!chooseFlacOptions(tvw::toU16(c->codecCommandLine), tvw::readStoredIndex(flacOptionTable()[0].link),
                         tvw::readStoredIndex(flacOptionTable()[1].link), choices, reason)) {
    report_.error(L"Error: FLAC encoder: " + tvw::widen(reason) + L".", fn);
    return false;
  }

  encoder_ = FLAC__stream_encoder_new();
  if (!encoder_) {
    report_.error(L"Error: FLAC encoder: out of memory.", fn);
    return false;
  }
  FLAC__uint64 estimate = 0;
  // The expected length in samples is derived from milliseconds; 180000 ms at 44100 Hz gives
  // 7938000. It stays 0 when the length is unknown, and then no seek table is made.
  if (c->description->lengthMs > 0)
    estimate = FLAC__uint64(c->description->lengthMs) * input_.sampleRate / 1000;
  FLAC__stream_encoder_set_channels(encoder_, input_.channels);
  FLAC__stream_encoder_set_bits_per_sample(encoder_, bits_);
  FLAC__stream_encoder_set_sample_rate(encoder_, input_.sampleRate);
  FLAC__stream_encoder_set_compression_level(encoder_, choices.level);
  FLAC__stream_encoder_set_verify(encoder_, choices.verify);
  FLAC__stream_encoder_set_total_samples_estimate(encoder_, estimate);

  // Metadata: comments, pictures, seek table, padding.
  tvw::TagList tags = tvw::decodeTagBlock(c->tagBlock, c->tagBlockSize > 0 ? std::size_t(c->tagBlockSize) : 0);
  // A speaker layout other than FLAC's own for the channel count is kept as
  // a comment, as other FLAC writers do.
  std::uint32_t mask = input_.isExtensible() ? input_.channelMask : 0;
  // The comment block is given a channel mask only when the input declares one that differs from
  // FLAC's default layout for that channel count; otherwise 0 is passed.
  blocks_.push_back(newCommentBlock(tags, mask != 0 && mask != flacChannelMask(input_.channels) ? mask : 0));
  for (auto& p : newPictureBlocks(tags)) blocks_.push_back(std::move(p));
  if (estimate > 0) {
    MetadataBlock seek(FLAC__metadata_object_new(FLAC__METADATA_TYPE_SEEKTABLE));
    // Template points are laid out every kSeekPointSeconds, and sorting with compaction merges
    // duplicates. If either step fails, the file simply carries no seek table.
    if (seek && FLAC__metadata_object_seektable_template_append_spaced_points_by_samples(
                    seek.get(), kSeekPointSeconds * input_.sampleRate, estimate) &&
        FLAC__metadata_object_seektable_template_sort(seek.get(), true))
      blocks_.push_back(std::move(seek));
  }
  // If the padding block cannot be allocated, the file is written without padding.
  MetadataBlock padding(FLAC__metadata_object_new(FLAC__METADATA_TYPE_PADDING));
  if (padding) {
    padding->length = kPaddingBytes;
    blocks_.push_back(std::move(padding));
  }
  std::vector<FLAC__StreamMetadata*> list;
  for (auto& b : blocks_) {
    // A null block means an allocation failed while building the tags; reset() then frees the
    // encoder and whatever blocks were built.
    if (!b) {
      report_.error(L"Error: FLAC encoder: out of memory building the tags.", fn);
      reset();
      return false;
    }
    list.push_back(b.get());
  }
  // Only pointers are passed here, so blocks_ must stay alive until finish() runs.
  FLAC__stream_encoder_set_metadata(encoder_, list.data(), unsigned(list.size()));

  StdFile file = openStdFile(path_, L"w+b");
  if (!file) {
    report_.error(L"Error: FLAC encoder: unable to create " + quoted(path_) + L": " + tvw::lastErrorText() + L".", fn);
    reset();
    return false;
  }
  // libFLAC owns the file from here; it seeks back at the end to fill in
  // STREAMINFO and the seek table.
  FLAC__StreamEncoderInitStatus init = FLAC__stream_encoder_init_FILE(encoder_, file.release(), nullptr, this);
  if (init != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    // For an encoder error the underlying encoder state explains more than the init status does.
    std::wstring why = init == FLAC__STREAM_ENCODER_INIT_STATUS_ENCODER_ERROR
                           ? encoderState()
                           : tvw::widen(FLAC__StreamEncoderInitStatusString[init]);
    report_.error(L"Error: FLAC encoder: unable to start writing " + quoted(path_) + L": " + why + L".", fn);
    reset();
    return false;
  }
  return true;
}

bool FlacEncoder::encodeBlock(TvAudioBlock* b) {
  const char* fn = "FLAC::ENC_EncodeBlock";
  if (!encoder_) {
    report_.error(L"Error: FLAC encoder: a block came before the conversion began.", fn);
    return false;
  }
  // A missing or empty block is not an error; it writes nothing and reports success.
  if (!b || b->dataSize <= 0 || !b->data) return true;  // nothing to write
  tvw::WaveFormat f = tvw::loadFormat(b->format);
  // A blockAlign of 0 is taken to mean the block carries no format of its own.
  if (f.blockAlign == 0) f = input_;  // a block without its own format keeps the stream's
  tvw::SampleType from = f.sampleType();
  if (from == tvw::SampleType::Unsupported || f.channels != input_.channels || f.sampleRate != input_.sampleRate) {
    report_.error(L"Error: FLAC encoder: the audio format changed in the middle of the stream.", fn);
    return false;
  }
  std::size_t n = std::size_t(b->dataSize);
  // Only whole sample frames are accepted; for 16-bit stereo (blockAlign 4), a block of 10 bytes
  // is rejected.
  if (n % f.blockAlign != 0) {
    report_.error(L"Error: FLAC encoder: a block holds an incomplete sample frame.", fn);
    return false;
  }
  // Samples of another type than the stream's (an effect may hand out
  // float) are brought to the type being written.
  tvw::SampleType stored = tvw::isFloat(input_.sampleType()) ? tvw::SampleType::Int24 : input_.sampleType();
  const std::uint8_t* p = b->data;
  if (from != stored) {
    std::size_t count = n / tvw::sampleBytes(from);
    converted_.resize(count * tvw::sampleBytes(stored));
    tvw::convertSamples(p, from, converted_.data(), stored, count);
    p = converted_.data();
    from = stored;
    n = converted_.size();
  }
  // count counts single samples across all channels, not sample frames.
  std::size_t count = n / tvw::sampleBytes(from);
  samples_.resize(count);
  FLAC__int32* out = samples_.data();
  // Each case reads little-endian bytes. 8-bit samples are unsigned and are recentred by
  // subtracting 128. 24-bit samples are placed in the top three bytes and shifted back down by 8
  // so the sign carries, so bytes FF FF FF give -1.
  switch (from) {
    case tvw::SampleType::UInt8:
      for (std::size_t i = 0; i < count; ++i) out[i] = FLAC__int32(p[i]) - 128;
      break;
    case tvw::SampleType::Int16:
      for (std::size_t i = 0; i < count; ++i, p += 2) out[i] = std::int16_t(p[0] | (p[1] << 8));
      break;
    case tvw::SampleType::Int24:
      for (std::size_t i = 0; i < count; ++i, p += 3)
        out[i] = std::int32_t(std::uint32_t(p[0] << 8 | p[1] << 16 | std::uint32_t(p[2]) << 24)) >> 8;
      break;
    default:
      for (std::size_t i = 0; i < count; ++i, p += 4)
        out[i] = std::int32_t(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
  }
  // drop is 0 when the container width equals bits_; the range check keeps the shift within a
  // 32-bit value.
  unsigned drop = tvw::bitsOf(from) - bits_;
  if (drop > 0 && drop < 32)
    for (std::size_t i = 0; i < count; ++i) out[i] >>= drop;
  // libFLAC counts sample frames, so the sample count is divided by the channel count.
  if (!FLAC__stream_encoder_process_interleaved(encoder_, out, unsigned(count / f.channels))) {
    report_.error(L"Error: FLAC encoder: writing " + quoted(path_) + L" failed: " + encoderState() + L".", fn);
    return false;
  }
  return true;
}

bool FlacEncoder::end(TvConversionInfo*, INT32* writeTags) {
  const char* fn = "FLAC::ENC_EndConversion";
  // The tags are in the file already.
  if (writeTags) *writeTags = 0;
  if (!encoder_) {
    report_.error(L"Error: FLAC encoder: the conversion ended before it began.", fn);
    return false;
  }
  // finish() writes the last frames and lets libFLAC go back to complete STREAMINFO and the seek
  // table.
  bool ok = FLAC__stream_encoder_finish(encoder_) != 0;
  // The state has to be read before reset(), because reset() deletes the encoder.
  std::wstring why = ok ? std::wstring() : encoderState();
  reset();
  if (!ok) {
    report_.error(L"Error: FLAC encoder: finishing " + quoted(path_) + L" failed: " + why + L".", fn);
    return false;
  }
  return true;
}

}  // namespace tvf
