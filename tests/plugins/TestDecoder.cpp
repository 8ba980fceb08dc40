// Test decoder: generates PCM of a chosen format and length for any file,
// keeps a file's tags in a "<file>.tvtags" side file, and misbehaves on
// request. Knobs: README.md.
#include <string>
#include <vector>

#include "TestPluginSupport.h"

#ifndef TVTEST_ENV_PREFIX
// These compile-time defaults can be overridden, so the same source builds decoders with another
// knob prefix, name or extension list.
#define TVTEST_ENV_PREFIX tvknob::kDecoder
#endif
#ifndef TVTEST_DEFAULT_NAME
#define TVTEST_DEFAULT_NAME L"tvtest_dec"
#endif
#ifndef TVTEST_DEFAULT_DECODES
// Extensions are separated by ';', each with its description after '|', the same shape the decodes
// knob uses.
#define TVTEST_DEFAULT_DECODES L".tvt|Tonvera test audio;.tvtone|Tonvera test tone"
#endif

using namespace tvtest;

namespace {

const wchar_t kTagFileSuffix[] = L".tvtags";

// One option list: its label, its link and its entry texts. A null label marks an option number
// that is not used.
struct Option {
  const wchar_t* label;
  const wchar_t* link;
  std::vector<const wchar_t*> entries;
};

// Option numbers with a gap at 1, as the option lists allow.
const Option kOptions[] = {{L"Test Quality", L"TestDecoder\\Quality", {L"Low", L"Medium", L"High"}},
                           {nullptr, nullptr, {}},
                           {L"Test Mode", L"TestDecoder\\Mode", {L"A", L"B"}}};
// Get can replace this link with the value of the tag-option-link knob.
const Option kTagOptions[] = {{L"Tag Version", L"TestDecoder\\TagVersion", {L"1", L"2"}}};

// Per-instance decode state. Open fills the format and counters from the knobs and from the file's
// first line, and DecodeBlock advances them block by block.
class clTestDecoder : public clTestPlugin {
 public:
  explicit clTestDecoder(const TvMessageHandles* handles)
      : clTestPlugin(TVTEST_ENV_PREFIX, TVTEST_DEFAULT_NAME, handles) {}

  int rate = 44100, channels = 2, bits = 16, bitRate = 0;
  long long lengthMs = 1000, blockMs = 100;
  // totalBytes is the stream length in bytes and grows by extraBytes when the extra block is
  // produced; producedBytes is the running output position.
  long long totalBytes = 0, producedBytes = 0;
  // An extraBlock of -1 puts the extra bytes in the last block; blockIndex counts DecodeBlock
  // calls since Open.
  long long extraBytes = 0, extraBlock = -1, blockIndex = 0;
  WAVEFORMATEXTENSIBLE format = {};
  // Buffers whose data pointers are handed to the host; they stay valid until the next DecodeBlock
  // or Open refills them.
  std::vector<BYTE> blockData, tagBlock, propertyBlock;

  // Computed in long long, e.g. 44100 Hz, 2 channels and 16 bits give 176400.
  long long BytesPerSecond() const { return static_cast<long long>(rate) * channels * bits / 8; }
  // One frame, or 1 when channels*bits/8 is 0, as with mono 4-bit.
  int BlockAlign() const { return channels * bits / 8 > 0 ? channels * bits / 8 : 1; }
  // Returns zero when the byte rate is 0, so it never divides by zero.
  long long BytesToMs(long long bytes) const { return BytesPerSecond() ? bytes * 1000 / BytesPerSecond() : 0; }
  // Rounded down to whole frames: 3 ms at 176400 bytes/s is 529 bytes, cut to 528 with 4-byte
  // frames.
  long long MsToBytes(long long ms) const { return BytesPerSecond() * ms / 1000 / BlockAlign() * BlockAlign(); }

  // "TVTEST rate=8000 channels=1 bits=16 ms=250 block_ms=50" on a file's first line overrides the knobs.
  void ReadFileSettings(const std::string& head) {
    // Only files whose first six bytes are "TVTEST" carry settings.
    if (head.compare(0, 6, "TVTEST") != 0) return;
    // Only the first line counts; everything after the first CR or LF is ignored.
    const std::wstring line = FromUtf8(head.substr(0, head.find_first_of("\r\n")));
    for (const std::wstring& token : Split(line, L' ')) {
      const size_t eq = token.find(L'=');
      if (eq == std::wstring::npos) continue;
      const std::wstring key = token.substr(0, eq);
      const long long n = ToNumber(token.substr(eq + 1), -1);
      // Values that do not parse or are negative are skipped and the knob value is kept, while
      // zero is accepted; unknown keys are ignored.
      if (n < 0) continue;
      if (key == L"rate") rate = static_cast<int>(n);
      else if (key == L"channels") channels = static_cast<int>(n);
      else if (key == L"bits") bits = static_cast<int>(n);
      else if (key == L"ms") lengthMs = n;
      else if (key == L"block_ms") blockMs = n;
      else if (key == L"bitrate") bitRate = static_cast<int>(n);
    }
  }
};

clTestDecoder* Self(TvPluginInstance instance) { return reinterpret_cast<clTestDecoder*>(instance); }

// text is always set, but text2 and text3 only when asked for, so otherwise they stay as the host
// left them. The strings come from clTestPlugin::Answer, which keeps them alive.
TvPluginResult Answer(clTestDecoder* d, TvSettingValue* value, const std::wstring& text, const std::wstring& text2 = L"",
                      const std::wstring& text3 = L"", bool withText2 = false, bool withText3 = false) {
  value->text = d->Answer(text);
  if (withText2) value->text2 = d->Answer(text2);
  if (withText3) value->text3 = d->Answer(text3);
  return 1;
}

// index picks the option and number picks its entry. An out-of-range value or the null-label slot
// returns 0, which ends the enumeration. The label comes only with entry 0, e.g. index 2, number 1
// gives "", "TestDecoder\\Mode", "B".
TvPluginResult AnswerOption(clTestDecoder* d, TvSettingValue* value, const Option* options, size_t count) {
  if (value->index < 0 || static_cast<size_t>(value->index) >= count) return 0;
  const Option& option = options[value->index];
  if (!option.label || value->number < 0 || static_cast<size_t>(value->number) >= option.entries.size()) return 0;
  return Answer(d, value, value->number == 0 ? option.label : L"", option.link, option.entries[value->number], true,
                true);
}

}  // namespace

extern "C" {

TvPluginInstance TV_PLUGIN_CALL Create(const TvMessageHandles* handles) {
  auto* d = new clTestDecoder(handles);
  if (!d->Enter(L"Create", nullptr, L"") || d->Knobs().Flag(tvknob::kRefuseCreate)) {
    delete d;
    return 0;
  }
  return reinterpret_cast<TvPluginInstance>(d);
}

TvPluginResult TV_PLUGIN_CALL Destroy(TvPluginInstance instance) {
  clTestDecoder* d = Self(instance);
  if (!d) return 0;
  // The object is deleted even when Enter reports a configured failure.
  d->Enter(L"Destroy", nullptr, L"");
  delete d;
  return 1;
}

TvPluginResult TV_PLUGIN_CALL Get(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestDecoder* d = Self(instance);
  if (!d || !key || !value) return 0;
  const std::wstring k = key;
  if (!d->Enter(L"Get", key, L"index=" + std::to_wstring(value->index) + L" number=" +
                                  std::to_wstring(value->number) + L" text=" + Text(value->text)))
    return 0;
  if (k == TV_KEY_DECODES) {
    // Endless mode answers every index with ".e0", ".e1" and so on, so the list never ends.
    if (d->Knobs().Misbehaves(L"endless"))
      return Answer(d, value, L".e" + std::to_wstring(value->index), L"Endless", L"", true);
    const std::vector<std::wstring> list = Split(d->Knobs().Value(tvknob::kDecodes, TVTEST_DEFAULT_DECODES), L';');
    // An index past the end of the list returns 0 to end the enumeration.
    if (value->index < 0 || static_cast<size_t>(value->index) >= list.size()) return 0;
    const std::wstring& item = list[value->index];
    const size_t bar = item.find(L'|');
    // An item without '|' gets an empty description; ".tvt|Test" splits into ".tvt" and "Test".
    return Answer(d, value, item.substr(0, bar), bar == std::wstring::npos ? L"" : item.substr(bar + 1), L"", true);
  }
  if (k == TV_KEY_DECODER_DESCRIPTION)
    return Answer(d, value, d->Knobs().Value(tvknob::kDescription, L"Tonvera test decoder"));
  if (k == TV_KEY_OPTIONS) return AnswerOption(d, value, kOptions, sizeof(kOptions) / sizeof(kOptions[0]));
  if (k == TV_KEY_ID_TAG_OPTIONS) {
    // A copy, so the knob's link can be swapped in. link only needs to outlive AnswerOption,
    // because Answer copies the text.
    Option tag = kTagOptions[0];
    const std::wstring link = d->Knobs().Value(tvknob::kTagOptionLink, tag.link);
    tag.link = link.c_str();
    return AnswerOption(d, value, &tag, 1);
  }
  if (k == TV_KEY_PROPERTY_ELEMENTS || k == TV_KEY_DEFAULT_PROPERTY_ELEMENTS) {
    // The names come back as one text with each '|' turned into CR, e.g. "Sample Rate|Channels"
    // becomes two names separated by CR.
    const wchar_t* knob = k == TV_KEY_PROPERTY_ELEMENTS ? tvknob::kPropertyElements : tvknob::kDefaultPropertyElements;
    std::wstring names = d->Knobs().Value(knob, L"Sample Rate|Channels");
    for (wchar_t& c : names) {
      if (c == L'|') c = L'\r';
    }
    return Answer(d, value, names);
  }
  if (k == TV_KEY_COMMUNICATE) return d->NextCommunicateRequest(value) ? 1 : 0;
  return 0;
}

TvPluginResult TV_PLUGIN_CALL Set(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestDecoder* d = Self(instance);
  if (!d || !key || !value) return 0;
  const std::wstring k = key;
  if (!d->Enter(L"Set", key, L"number=" + std::to_wstring(value->number) + L" text=" + Text(value->text))) return 0;
  if (k == TV_KEY_IDTAGS) {
    // text names the audio file, and number and data are the tag block, which is stored byte for
    // byte in the side file. A negative size, or a positive size with no data, fails.
    if (!value->text || value->number < 0 || (value->number > 0 && !value->data)) return 0;
    return WriteWholeFile(std::wstring(value->text) + kTagFileSuffix, static_cast<const BYTE*>(value->data),
                          static_cast<size_t>(value->number))
               ? 1
               : 0;
  }
  if (k == TV_KEY_COMMUNICATE_RESULT) {
    d->TakeCommunicateResult(value);
    return 1;
  }
  // Accepted and otherwise ignored.
  if (k == TV_KEY_BATCHID || k == TV_KEY_DECODE_AS) return 1;
  return 0;
}

TvPluginResult TV_PLUGIN_CALL Open(TvPluginInstance instance, TvStreamInfo* stream) {
  clTestDecoder* d = Self(instance);
  if (!d || !stream) return 0;
  const std::wstring path = Text(stream->sourcePath);
  if (!d->Enter(L"Open", nullptr, L"flags=" + std::to_wstring(stream->openFlags) + L" path=" + path)) return 0;

  const clKnobs& knobs = d->Knobs();
  // Reset from the knobs on every Open, so first-line overrides from an earlier file do not carry
  // over.
  d->rate = static_cast<int>(knobs.Number(tvknob::kRate, 44100));
  d->channels = static_cast<int>(knobs.Number(tvknob::kChannels, 2));
  d->bits = static_cast<int>(knobs.Number(tvknob::kBits, 16));
  d->lengthMs = knobs.Number(tvknob::kLengthMs, 1000);
  d->blockMs = knobs.Number(tvknob::kBlockMs, 100);
  d->bitRate = static_cast<int>(knobs.Number(tvknob::kBitrate, 0));

  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    d->ReportError(d->Name() + L": cannot open " + path);
    return 0;
  }
  char head[512] = {};
  DWORD read = 0;
  // At most 511 bytes are read for the header line; if the read fails, read stays 0 and no
  // overrides apply.
  ReadFile(file, head, sizeof(head) - 1, &read, nullptr);
  LARGE_INTEGER fileSize = {};
  GetFileSizeEx(file, &fileSize);
  CloseHandle(file);
  d->ReadFileSettings(std::string(head, read));
  // The bit rate defaults to the raw PCM rate, e.g. 44100*2*16 = 1411200.
  if (d->bitRate == 0) d->bitRate = d->rate * d->channels * d->bits;

  WAVEFORMATEXTENSIBLE& f = d->format;
  // Cleared first so that fields of an earlier extensible format cannot leak into a plain PCM one.
  f = WAVEFORMATEXTENSIBLE{};
  f.Format.wFormatTag = WAVE_FORMAT_PCM;
  f.Format.nChannels = static_cast<WORD>(d->channels);
  f.Format.nSamplesPerSec = static_cast<DWORD>(d->rate);
  f.Format.wBitsPerSample = static_cast<WORD>(d->bits);
  f.Format.nBlockAlign = static_cast<WORD>(d->BlockAlign());
  f.Format.nAvgBytesPerSec = static_cast<DWORD>(d->BytesPerSecond());
  if (knobs.Flag(tvknob::kExtensible)) {
    static const GUID kPcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    f.Format.cbSize = 22;
    f.Samples.wValidBitsPerSample = static_cast<WORD>(d->bits);
    // Mono gets the front-centre mask; any other channel count gets the front left/right pair.
    f.dwChannelMask = d->channels == 1 ? SPEAKER_FRONT_CENTER : SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
    f.SubFormat = kPcm;
  }
  if (knobs.Misbehaves(L"cbsize")) f.Format.cbSize = 0xFFFF;

  stream->description.format = f;
  stream->description.bitRate = d->bitRate;
  stream->description.lengthMs = d->lengthMs;
  stream->description.sourceBytes = fileSize.QuadPart;
  // For example, 1000 ms at 176400 bytes/s gives 176400 bytes, which is ten 17640-byte blocks with
  // the default 100 ms.
  d->totalBytes = d->MsToBytes(d->lengthMs);
  d->producedBytes = 0;
  d->extraBytes = knobs.Number(tvknob::kExtraBytes, 0);
  d->extraBlock = knobs.Number(tvknob::kExtraBlock, -1);
  d->blockIndex = 0;
  // A negative extra byte count is treated as none.
  if (d->extraBytes < 0) d->extraBytes = 0;

  std::vector<BYTE> sideFile;
  // A side file, even an empty one, takes precedence over the tags knob.
  if (ReadWholeFile(path + kTagFileSuffix, sideFile)) d->tagBlock = sideFile;
  else d->tagBlock = BuildTagBlock(ParseTagList(knobs.Value(tvknob::kTags)));
  // The default properties use the final rate and channel count, after any first-line overrides.
  d->propertyBlock = BuildTagBlock(ParseTagList(knobs.Value(
      tvknob::kProperties, L"Sample Rate=" + std::to_wstring(d->rate) + L"|Channels=" + std::to_wstring(d->channels))));

  // These point into the decoder's own vectors and stay valid until the next Open or Destroy.
  stream->tagBlock = d->tagBlock.data();
  stream->tagBlockSize = static_cast<INT32>(d->tagBlock.size());
  stream->propertyBlock = d->propertyBlock.data();
  stream->propertyBlockSize = static_cast<INT32>(d->propertyBlock.size());
  // Fault modes replace sizes and pointers after the valid blocks are built; when several are set,
  // the later ones win.
  if (knobs.Misbehaves(L"hugesize")) {
    stream->tagBlockSize = 0x7FFFFFF0;
    stream->propertyBlockSize = -5;
  }
  if (knobs.Misbehaves(L"badpointer")) {
    stream->tagBlock = d->Unreadable();
    stream->tagBlockSize = 16;
    // Eight readable bytes just before the no-access page, declared as 64, so any reader crosses
    // into that page.
    stream->propertyBlock = d->EdgeOfReadable(8);
    stream->propertyBlockSize = 64;
  }
  if (knobs.Misbehaves(L"nulldata")) {
    stream->tagBlock = nullptr;
    stream->propertyBlock = nullptr;
  }
  return 1;
}

TvPluginResult TV_PLUGIN_CALL Close(TvPluginInstance instance, TvConversionInfo* conversion) {
  clTestDecoder* d = Self(instance);
  if (!d) return 0;
  // Logs how many bytes were produced, extra bytes included.
  return d->Enter(L"Close", nullptr, L"produced=" + std::to_wstring(d->producedBytes)) ? 1 : 0;
}

TvPluginResult TV_PLUGIN_CALL DecodeBlock(TvPluginInstance instance, TvAudioBlock* block) {
  clTestDecoder* d = Self(instance);
  if (!d || !block) return 0;
  // remaining is 0 after the last block, so further calls give empty blocks that are still marked
  // last.
  const long long remaining = d->totalBytes - d->producedBytes;
  long long size = d->MsToBytes(d->blockMs);
  // A block length of 0 ms, or one too short for a frame, becomes one frame.
  if (size <= 0) size = d->BlockAlign();
  if (size > remaining) size = remaining;
  // A block that ends in the middle of a sample: EXTRA_BYTES more stream bytes
  // in block EXTRA_BLOCK (the last block when not given).
  const bool lastHere = d->producedBytes + size >= d->totalBytes;
  // With extraBlock -1 the extra bytes go into the block that reaches the end; otherwise they go
  // into the block with that index. For example, 3 extra bytes in block 0 make it 17643 bytes and
  // shift every later block off the frame grid.
  const bool extraHere = d->extraBytes > 0 && (d->extraBlock < 0 ? lastHere : d->blockIndex == d->extraBlock);
  if (extraHere) {
    size += d->extraBytes;
    d->totalBytes += d->extraBytes;
  }
  // The index and the extra bytes are used up before Enter, so this happens even for a call that
  // Enter fails.
  ++d->blockIndex;
  if (!d->Enter(L"DecodeBlock", nullptr, L"position=" + std::to_wstring(d->producedBytes) + L" size=" +
                                         std::to_wstring(size)))
    return 0;

  // Byte k of the stream is k % 251, so a test can check any stretch of output.
  d->blockData.resize(static_cast<size_t>(size));
  // The pattern follows the absolute stream position, so it continues without a break across
  // blocks.
  for (long long i = 0; i < size; ++i) d->blockData[static_cast<size_t>(i)] = static_cast<BYTE>((d->producedBytes + i) % 251);
  block->data = d->blockData.data();
  block->dataSize = static_cast<INT32>(size);
  block->format = d->format;
  block->bitRate = d->bitRate;
  // Durations round down to whole milliseconds.
  block->durationMs = d->BytesToMs(size);
  block->positionMs = d->BytesToMs(d->producedBytes);
  d->producedBytes += size;
  // Set when this block reaches totalBytes, which already includes any extra bytes.
  block->lastBlock = d->producedBytes >= d->totalBytes ? 1 : 0;
  d->SetActionText(block);
  if (d->Knobs().Misbehaves(L"hugesize")) block->dataSize = 0x7FFFFFF0;
  if (d->Knobs().Misbehaves(L"badpointer")) block->data = d->Unreadable();
  if (d->Knobs().Misbehaves(L"nulldata")) block->data = nullptr;
  return 1;
}

// Seeking is not supported.
TvPluginResult TV_PLUGIN_CALL SetPosition(TvPluginInstance instance) { return 0; }

TvPluginResult TV_PLUGIN_CALL DeleteATag(TvPluginInstance instance, const WCHAR* path, const WCHAR* names) {
  clTestDecoder* d = Self(instance);
  if (!d || !path) return 0;
  std::vector<std::wstring> doomed;
  // names is a sequence of null-terminated strings ended by an empty one; a null names means
  // delete every tag.
  for (const WCHAR* n = names; n && *n; n += wcslen(n) + 1) doomed.push_back(n);
  std::wstring list;
  for (const std::wstring& n : doomed) list += (list.empty() ? L"" : L"|") + n;
  if (!d->Enter(L"DeleteATag", nullptr, L"path=" + std::wstring(path) + L" names=" + (names ? list : L"(all)")))
    return 0;
  const std::wstring sideFile = std::wstring(path) + kTagFileSuffix;
  if (!names) {
    // Removing the side file removes all tags; a missing file still counts as success.
    DeleteFileW(sideFile.c_str());
    return 1;
  }
  std::vector<BYTE> block;
  if (!ReadWholeFile(sideFile, block)) return 1;  // no tags: nothing to delete
  std::vector<TagElement> kept;
  for (const TagElement& e : ParseTagBlock(block.data(), block.size())) {
    bool remove = false;
    // Names match without regard to case, and every element with a listed name is removed,
    // duplicates included.
    for (const std::wstring& n : doomed) remove = remove || EqualsNoCase(n, e.name);
    if (!remove) kept.push_back(e);
  }
  // The file is rewritten even when nothing matched.
  const std::vector<BYTE> rebuilt = BuildTagBlock(kept);
  return WriteWholeFile(sideFile, rebuilt.data(), rebuilt.size()) ? 1 : 0;
}

}  // extern "C"
