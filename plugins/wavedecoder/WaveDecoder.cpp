/*
 * Serves the host's decoder calls for WAVE files: it describes itself through get, rewrites a
 * file's tags through set and deleteTags, and streams raw audio through open and decodeBlock. open
 * must come before decodeBlock. It parses the file once into layout_, fills the stream description
 * and, when its flags ask for them, the tag and property blocks, whose bytes are kept in tagBlock_
 * and propertyBlock_. decodeBlock then reads consecutive slices of the data chunk, tracking
 * progress in done_. Tag edits all go through rewriteTags, which writes a complete retagged copy
 * and then swaps it in for the original.
 */
#include "WaveDecoder.h"

#include <algorithm>
#include <climits>

#include "ContractRecords.h"
#include "RiffWriter.h"
#include "StoredSettings.h"
#include "TextCodec.h"
#include "WaveTags.h"

namespace tvw {

namespace {
// The row order is the index the host passes when it asks for "Decodes".
const char* const kExtensions[][2] = {{".wav", "WAVE Audio"}, {".bwf", "Broadcast WAVE Audio"}};
// One megabyte a block: every block costs the host a fixed amount of work
// (emptying its message channels, the watchdog, the quit test, the byte
// counter), and the encoder writes blocks of this size straight to its file.
constexpr std::size_t kBlockTarget = 1024 * 1024;
// Bits of TvStreamInfo::openFlags that open tests.
constexpr int kOpenAudio = 1, kOpenProperties = 4, kOpenTags = 8;

std::wstring quoted(const std::wstring& path) { return L"'" + path + L"'"; }
}  // namespace

// Rounds the 1 MB target down to whole frames, never below one frame. With blockAlign 6 the block
// is 1048576 / 6 * 6 = 1048572 bytes, and a zero blockAlign counts as 1.
std::size_t WaveDecoder::blockBytes(const WaveFormat& f) {
  std::size_t align = f.blockAlign ? f.blockAlign : 1;
  return std::max(align, kBlockTarget / align * align);
}

// The texts handed back are built from the reply_ members rather than from locals, so they rest on
// storage that lives with the instance until the next get overwrites it.
bool WaveDecoder::get(const std::u16string& key, TvSettingValue* v) {
  if (!v) return false;
  if (key == u"Decodes") {
    if (v->index < 0 || std::size_t(v->index) >= sizeof kExtensions / sizeof kExtensions[0]) return false;
    reply_ = u16(kExtensions[v->index][0]);
    reply2_ = u16(kExtensions[v->index][1]);
    v->text = wideText(reply_);
    v->text2 = wideText(reply2_);
    return true;
  }
  if (key == u"Decoder Description") {
    reply_ = u"RIFF WAVE and RF64 audio: PCM 8/16/24/32-bit, IEEE float 32/64-bit";
  } else if (key == u"Property Elements") {
    reply_ = propertyElementNames();
  } else if (key == u"Default Property Elements") {
    reply_ = defaultPropertyElementNames();
  } else if (key == u"ID Tag Options") {
    // Only index 0 exists, and number 0 or 1 selects the entry of kInfoOptionEntries.
    if (v->index != 0 || v->number < 0 || v->number > 1) return false;
    reply_ = u16(kInfoOptionLabel);
    reply2_ = u16(kInfoOptionLink);
    reply3_ = u16(kInfoOptionEntries[v->number]);
    v->text2 = wideText(reply2_);
    v->text3 = wideText(reply3_);
  } else {
    return false;  // no options, no relay requests
  }
  v->text = wideText(reply_);
  return true;
}

bool WaveDecoder::set(const std::u16string& key, TvSettingValue* v) {
  // These keys are accepted and ignored.
  if (key == u"BatchID" || key == u"Decode As" || key == u"CommunicateResult") return true;  // already lossless
  if (key == u"IDTags") {
    if (!v || !v->text) {
      report_.error(L"Error: WAVE: no file was named for writing tags.", "WAVE::Set");
      return false;
    }
    // number is the tag block's byte count. Zero with no data decodes to an empty update list,
    // which changes nothing, so rewriteTags returns true without touching the file.
    if (v->number < 0 || (v->number > 0 && !v->data)) {
      report_.error(L"Error: WAVE: the tag block to write is missing.", "WAVE::Set");
      return false;
    }
    TagList updates = decodeTagBlock(static_cast<const std::uint8_t*>(v->data), std::size_t(v->number));
    return rewriteTags(
        v->text, false, [&](TagList& tags) { applyTagUpdates(tags, updates); }, "WAVE::Set");
  }
  return false;
}

bool WaveDecoder::deleteTags(const WCHAR* path, const WCHAR* names) {
  if (!path) {
    report_.error(L"Error: WAVE: no file was named for deleting tags.", "WAVE::DeleteATag");
    return false;
  }
  // Without names every tag goes, and unknown frames are dropped too; with names only the matching
  // tags go.
  if (!names)
    return rewriteTags(
        path, true, [](TagList& tags) { tags.clear(); }, "WAVE::DeleteATag");
  std::vector<std::u16string> list = splitNameList(reinterpret_cast<const char16_t*>(names));
  return rewriteTags(
      path, false, [&](TagList& tags) { removeTags(tags, list); }, "WAVE::DeleteATag");
}

// On success the file stays open for the caller. On a parse failure it is closed here, and an open
// failure leaves nothing open.
bool WaveDecoder::openAndParse(const std::wstring& path, FileSource& file, WaveLayout& layout, const char* function) {
  if (!file.open(path)) {
    report_.error(L"Error: WAVE: unable to open " + quoted(path) + L": " + lastErrorText() + L".", function);
    return false;
  }
  std::string reason;
  if (!parseWave(file, layout, reason)) {
    report_.error(L"Error: WAVE: " + quoted(path) + L" cannot be read: " + widen(reason) + L".", function);
    file.close();
    return false;
  }
  return true;
}

template <typename Edit>
bool WaveDecoder::rewriteTags(const std::wstring& path, bool dropUnknownFrames, Edit edit, const char* function) {
  FileSource source;
  WaveLayout layout;
  if (!openAndParse(path, source, layout, function)) return false;
  WaveMetadata meta = readWaveMetadata(source, layout);
  TagList tags = meta.tags;
  edit(tags);
  bool unknownGone = dropUnknownFrames && !meta.unknownFrames.empty();
  // The whole list is compared element by element, so reordering alone counts as a change.
  if (tags == meta.tags && !unknownGone) return true;  // nothing to change: the file stays as it is
  if (dropUnknownFrames) meta.unknownFrames.clear();

  Bytes info, id3;
  buildMetadataChunks(tags, meta, info, id3, readStoredIndex(kInfoOptionLink) != 1);
  // The new file is complete before it replaces the old one, so a failure
  // anywhere leaves the audio untouched.
  std::wstring temp = siblingTempPath(path);
  FileSink sink;
  if (!sink.create(temp)) {
    report_.error(L"Error: WAVE: unable to create " + quoted(temp) + L" for writing tags: " + lastErrorText() + L".",
                  function);
    return false;
  }
  std::string reason;
  bool ok = rewriteWave(source, layout, info, id3, sink, reason);
  // A failed close is only blamed when the rewrite itself succeeded, so the first reason is the
  // one reported.
  if (!sink.close() && ok) {
    ok = false;
    reason = "the new file could not be written (disk full?)";
  }
  // The source is closed before replaceFile, so the original is no longer held open while it is
  // replaced.
  source.close();
  if (!ok) {
    DeleteFileW(temp.c_str());
    report_.error(L"Error: WAVE: writing tags to " + quoted(path) + L" failed: " + widen(reason) + L".", function);
    return false;
  }
  if (!replaceFile(temp, path)) {
    // The error text is taken before DeleteFileW can change the thread's last error.
    std::wstring why = lastErrorText();
    DeleteFileW(temp.c_str());
    report_.error(L"Error: WAVE: unable to replace " + quoted(path) + L" with its retagged copy: " + why + L".",
                  function);
    return false;
  }
  return true;
}

bool WaveDecoder::open(TvStreamInfo* s) {
  // Releases any file held from an earlier open.
  close();
  if (!s || !s->sourcePath) {
    report_.error(L"Error: WAVE: Open was given no file.", "WAVE::Open");
    return false;
  }
  path_ = s->sourcePath;
  if (!openAndParse(path_, file_, layout_, "WAVE::Open")) return false;
  if (layout_.dataTruncated)
    report_.information(L"Information: WAVE: the audio of " + quoted(path_) +
                            L" ends before its declared length; the audio present is used.",
                        "WAVE::Open");

  const WaveFormat& f = layout_.format;
  std::uint64_t bytesPerSecond = std::uint64_t(f.blockAlign) * f.sampleRate;
  storeFormat(f, s->description.format);
  s->description.bitRate = INT32(std::min<std::uint64_t>(bytesPerSecond * 8, INT_MAX));
  // For 44100 Hz stereo 16-bit audio, blockAlign is 4 and bytesPerSecond 176400, which gives a bit
  // rate of 1411200, and 1764000 data bytes give 10000 ms.
  s->description.lengthMs = INT64(layout_.dataSize * 1000 / bytesPerSecond);
  s->description.sourceBytes = INT64(layout_.fileSize);

  int flags = s->openFlags;
  // The metadata is read once, and only when tags or properties are asked for.
  if (flags & (kOpenTags | kOpenProperties)) {
    WaveMetadata meta = readWaveMetadata(file_, layout_);
    if (flags & kOpenTags) {
      tagBlock_ = encodeTagBlock(meta.tags);
      s->tagBlock = tagBlock_.data();
      s->tagBlockSize = INT32(tagBlock_.size());
    }
    if (flags & kOpenProperties) {
      propertyBlock_ = encodeTagBlock(waveProperties(layout_, meta));
      s->propertyBlock = propertyBlock_.data();
      s->propertyBlockSize = INT32(propertyBlock_.size());
    }
  }
  streaming_ = (flags & kOpenAudio) != 0;
  done_ = 0;
  // Without the audio bit decodeBlock reports that no file is open.
  if (!streaming_) file_.close();  // inspection only: do not hold the file
  return true;
}

bool WaveDecoder::close() {
  // Always succeeds, and keeps layout_ and the blocks handed out by open.
  file_.close();
  streaming_ = false;
  return true;
}

bool WaveDecoder::decodeBlock(TvAudioBlock* b) {
  if (!b) return false;
  if (!streaming_) {
    report_.error(L"Error: WAVE: no file is open for decoding.", "WAVE::DecodeBlock");
    return false;
  }
  const WaveFormat& f = layout_.format;
  std::uint64_t bytesPerSecond = std::uint64_t(f.blockAlign) * f.sampleRate;
  // The block is the smaller of the aligned block size and the bytes left, so once done_ reaches
  // dataSize n is 0.
  std::size_t n = std::size_t(std::min<std::uint64_t>(blockBytes(f), layout_.dataSize - done_));
  // The buffer grows once to a full block and is then reused for every later block.
  if (audio_.size() < n) audio_.resize(blockBytes(f));
  if (n > 0 && !file_.readAt(layout_.dataOffset + done_, audio_.data(), n)) {
    report_.error(L"Error: WAVE: reading the audio of " + quoted(path_) + L" failed.", "WAVE::DecodeBlock");
    return false;
  }
  // An empty block hands out no pointer, and it is still marked last.
  b->data = n ? audio_.data() : nullptr;
  b->dataSize = INT32(n);
  storeFormat(f, b->format);
  b->bitRate = INT32(std::min<std::uint64_t>(bytesPerSecond * 8, INT_MAX));
  b->durationMs = INT64(std::uint64_t(n) * 1000 / bytesPerSecond);
  // The position is taken before done_ advances, so it is where this block starts.
  b->positionMs = INT64(done_ * 1000 / bytesPerSecond);
  done_ += n;
  // The block that reaches the end is marked last, and with no audio at all that is the first one.
  b->lastBlock = done_ >= layout_.dataSize ? 1 : 0;
  return true;
}

}  // namespace tvw
