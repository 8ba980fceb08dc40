// Test encoder: writes every block it receives to its output file verbatim
// (or, when it reads the source itself, copies the source file). Knobs: README.md.
#include <string>
#include <vector>

#include "TestPluginSupport.h"

using namespace tvtest;

namespace {

// Encoder state: the open output file, the number of bytes written to it, and the path the host
// passed with the send-raw query.
class clTestEncoder : public clTestPlugin {
 public:
  explicit clTestEncoder(const TvMessageHandles* handles) : clTestPlugin(tvknob::kEncoder, L"tvtest_enc", handles) {}
  // Closes an output that is still open at destruction, e.g. when EndConversion never ran.
  ~clTestEncoder() override { CloseOutput(); }

  void CloseOutput() {
    // The handle is reset afterwards, so a second call does nothing.
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    output = INVALID_HANDLE_VALUE;
  }

  HANDLE output = INVALID_HANDLE_VALUE;
  // Bytes written since the last BeginConversion, logged by EndConversion.
  long long written = 0;
  std::wstring toldPath;  // text3 of Get "SendRawUnCompressed"
};

clTestEncoder* Self(TvPluginInstance instance) { return reinterpret_cast<clTestEncoder*>(instance); }

// A zero size skips the write and succeeds. A partial write still adds the bytes written but
// returns false.
bool Append(clTestEncoder* e, const BYTE* data, size_t size) {
  DWORD done = 0;
  if (size && !WriteFile(e->output, data, static_cast<DWORD>(size), &done, nullptr)) return false;
  e->written += done;
  return done == size;
}

}  // namespace

extern "C" {

TvPluginInstance TV_PLUGIN_CALL ENC_Create(const TvMessageHandles* handles) {
  auto* e = new clTestEncoder(handles);
  if (!e->Enter(L"Create", nullptr, L"") || e->Knobs().Flag(tvknob::kRefuseCreate)) {
    delete e;
    return 0;
  }
  return reinterpret_cast<TvPluginInstance>(e);
}

TvPluginResult TV_PLUGIN_CALL ENC_Destroy(TvPluginInstance instance) {
  clTestEncoder* e = Self(instance);
  if (!e) return 0;
  e->Enter(L"Destroy", nullptr, L"");
  delete e;
  return 1;
}

TvPluginResult TV_PLUGIN_CALL ENC_Get(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestEncoder* e = Self(instance);
  if (!e || !key || !value) return 0;
  const std::wstring k = key;
  if (!e->Enter(L"Get", key, L"index=" + std::to_wstring(value->index) + L" number=" +
                                  std::to_wstring(value->number) + L" text=" + Text(value->text) + L" text2=" +
                                  Text(value->text2) + L" text3=" + Text(value->text3)))
    return 0;
  const clKnobs& knobs = e->Knobs();
  if (k == TV_KEY_EXTENSION) {
    // The output extension is ".tvo" unless the extension knob sets another.
    value->text = e->Answer(knobs.Value(tvknob::kExtension, L".tvo"));
    return 1;
  }
  if (k == TV_KEY_OPTIONS) {
    static const wchar_t* const kEntries[] = {L"128", L"256"};
    // There is one option, index 0, with two entries. Any other index or entry returns 0 to end
    // the enumeration, and only entry 0 carries the label.
    if (value->index != 0 || value->number < 0 || value->number > 1) return 0;
    value->text = e->Answer(value->number == 0 ? L"Bit Rate" : L"");
    value->text2 = e->Answer(L"TestEncoder\\BitRate");
    value->text3 = e->Answer(kEntries[value->number]);
    return 1;
  }
  if (k == TV_KEY_NEED_HQ_AUDIO) return knobs.Flag(tvknob::kNeedHq) ? 1 : 0;
  if (k == TV_KEY_SEND_RAW_UNCOMPRESSED) {
    // The path is recorded on every query, before the answer is decided, so it is always the
    // latest text3 the host sent.
    e->toldPath = Text(value->text3);
    return knobs.Flag(tvknob::kSendRaw) ? 1 : 0;
  }
  if (k == TV_KEY_COMMUNICATE) return e->NextCommunicateRequest(value) ? 1 : 0;
  return 0;
}

TvPluginResult TV_PLUGIN_CALL ENC_Set(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestEncoder* e = Self(instance);
  if (!e || !key || !value) return 0;
  const std::wstring k = key;
  if (!e->Enter(L"Set", key, L"number=" + std::to_wstring(value->number) + L" text=" + Text(value->text))) return 0;
  if (k == TV_KEY_COMMUNICATE_RESULT) {
    e->TakeCommunicateResult(value);
    return 1;
  }
  // Accepted and otherwise ignored.
  if (k == TV_KEY_BATCHID || k == TV_KEY_PRIORITY) return 1;
  return 0;
}

TvPluginResult TV_PLUGIN_CALL ENC_ShowConfigBit(TvPluginInstance instance) { return 0; }

TvPluginResult TV_PLUGIN_CALL ENC_RemoveConfigBit(TvPluginInstance instance) { return 0; }

TvPluginResult TV_PLUGIN_CALL ENC_BeginConversion(TvPluginInstance instance, TvConversionInfo* conversion) {
  clTestEncoder* e = Self(instance);
  if (!e || !conversion) return 0;
  std::wstring details = L"source=" + Text(conversion->sourcePath) + L" output=" + Text(conversion->outputPath) +
                         L" cmd=" + Text(conversion->codecCommandLine) + L" tags=" +
                         std::to_wstring(conversion->tagBlockSize) + L" properties=" +
                         std::to_wstring(conversion->propertyBlockSize);
  if (conversion->description) {
    const WAVEFORMATEX& f = conversion->description->format.Format;
    details += L" rate=" + std::to_wstring(f.nSamplesPerSec) + L" channels=" + std::to_wstring(f.nChannels) +
               L" bits=" + std::to_wstring(f.wBitsPerSample) + L" ms=" +
               std::to_wstring(conversion->description->lengthMs);
  }
  if (!e->Enter(L"BeginConversion", nullptr, details)) return 0;
  // An output path is required even with SEND_RAW=2, where the file is created at toldPath
  // instead.
  if (!conversion->outputPath) return 0;
  // Closes any output left by an earlier conversion and restarts the byte count.
  e->CloseOutput();
  e->written = 0;
  // SEND_RAW=2: an encoder that writes where the Get told it to, not where
  // the conversion record says.
  const std::wstring outputPath =
      e->Knobs().Number(tvknob::kSendRaw, 0) == 2 ? e->toldPath : Text(conversion->outputPath);
  // CREATE_ALWAYS truncates an existing output.
  e->output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (e->output == INVALID_HANDLE_VALUE) {
    e->ReportError(e->Name() + L": cannot create " + outputPath);
    return 0;
  }
  // Any non-zero SEND_RAW, 1 or 2, copies the whole source into the output here, before any block
  // arrives.
  if (e->Knobs().Flag(tvknob::kSendRaw)) {  // it reads the source itself
    std::vector<BYTE> source;
    if (!ReadWholeFile(Text(conversion->sourcePath), source) || !Append(e, source.data(), source.size())) {
      e->ReportError(e->Name() + L": cannot copy " + Text(conversion->sourcePath));
      return 0;
    }
  }
  return 1;
}

TvPluginResult TV_PLUGIN_CALL ENC_EncodeBlock(TvPluginInstance instance, TvAudioBlock* block) {
  clTestEncoder* e = Self(instance);
  if (!e || !block) return 0;
  if (!e->Enter(L"EncodeBlock", nullptr, L"size=" + std::to_wstring(block->dataSize) + L" positionMs=" +
                                         std::to_wstring(block->positionMs) + L" last=" +
                                         std::to_wstring(block->lastBlock)))
    return 0;
  // Fails when BeginConversion has not opened an output or the block is malformed; a zero-size
  // block writes nothing.
  if (e->output == INVALID_HANDLE_VALUE || block->dataSize < 0 || (block->dataSize > 0 && !block->data)) return 0;
  if (!Append(e, block->data, static_cast<size_t>(block->dataSize))) {
    e->ReportError(e->Name() + L": cannot write the output");
    return 0;
  }
  e->SetActionText(block);
  // The pointer is cleared only after the data has been written.
  if (e->Knobs().Misbehaves(L"nulldata")) block->data = nullptr;
  return 1;
}

TvPluginResult TV_PLUGIN_CALL ENC_EndConversion(TvPluginInstance instance, TvConversionInfo* conversion,
                                                INT32* writeTags) {
  clTestEncoder* e = Self(instance);
  if (!e) return 0;
  const bool ok = e->Enter(L"EndConversion", nullptr, L"written=" + std::to_wstring(e->written));
  // The output is closed even when Enter reports a configured failure.
  e->CloseOutput();
  // Set from the write-tags knob; a null writeTags is left alone.
  if (writeTags) *writeTags = e->Knobs().Flag(tvknob::kWriteTags) ? 1 : 0;
  return ok ? 1 : 0;
}

}  // extern "C"
