// Test DSP effect: XORs every audio byte with a chosen value, live block by
// block or over a raw PCM file. Knobs: README.md; settings text "xor=N live=0|1 rate=N".
#include <string>
#include <vector>

#include "TestPluginSupport.h"

using namespace tvtest;

namespace {

// Test effect state: the knob reader and log it gets from clTestPlugin, plus the XOR mask that
// BeginConversion sets and PassAudioBlock applies.
class clTestDSP : public clTestPlugin {
 public:
  // Knobs are read from environment variables under the kDsp prefix, and "tvtest_dsp" is the name
  // used when the name knob is unset.
  explicit clTestDSP(const TvMessageHandles* handles) : clTestPlugin(tvknob::kDsp, L"tvtest_dsp", handles) {}

  // A setting from the settings text ("xor=255 live=0"), else the knob.
  long long Setting(const WCHAR* settings, const wchar_t* name, const wchar_t* knob, long long fallback) const {
    // Tokens are separated by spaces and the first one whose key matches wins, so "xor=1 xor=2"
    // gives 1; a token without '=' is skipped.
    for (const std::wstring& token : Split(Text(settings), L' ')) {
      const size_t eq = token.find(L'=');
      // Keys match without regard to case, so "XOR=0x0F" also sets the mask. Once a key matches, a
      // value that ToNumber cannot parse gives the fallback, not the knob.
      if (eq != std::wstring::npos && EqualsNoCase(token.substr(0, eq), name))
        return ToNumber(token.substr(eq + 1), fallback);
    }
    // With no matching token, the environment knob is used, or the fallback when the knob is unset
    // or not a number.
    return Knobs().Number(knob, fallback);
  }

  // Stays zero until BeginConversion runs, so blocks passed before it come back unchanged.
  BYTE mask = 0;
};

// The instance handle is the pointer DSP_Create returned, cast back.
clTestDSP* Self(TvPluginInstance instance) { return reinterpret_cast<clTestDSP*>(instance); }

// Polls a named event without waiting and is true only when the event exists and is signalled. A
// null or empty name, or an event that cannot be opened, means carry on.
bool QuitRequested(const WCHAR* quitEventName) {
  if (!quitEventName || !*quitEventName) return false;
  HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, quitEventName);
  if (!event) return false;
  const bool set = WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
  CloseHandle(event);
  return set;
}

}  // namespace

extern "C" {

// Enter logs the call and may inject a configured fault. If Enter fails or the refuse-create knob
// is set, the object is freed and 0 is returned as the failure handle.
TvPluginInstance TV_PLUGIN_CALL DSP_Create(const TvMessageHandles* handles) {
  auto* p = new clTestDSP(handles);
  if (!p->Enter(L"Create", nullptr, L"") || p->Knobs().Flag(tvknob::kRefuseCreate)) {
    delete p;
    return 0;
  }
  return reinterpret_cast<TvPluginInstance>(p);
}

TvPluginResult TV_PLUGIN_CALL DSP_Destroy(TvPluginInstance instance) {
  clTestDSP* p = Self(instance);
  if (!p) return 0;
  // Enter's result is ignored, so the object is deleted even when this call is set to fail.
  p->Enter(L"Destroy", nullptr, L"");
  delete p;
  return 1;
}

TvPluginResult TV_PLUGIN_CALL DSP_Get(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestDSP* p = Self(instance);
  if (!p || !key || !value) return 0;
  if (!p->Enter(L"Get", key, L"text=" + Text(value->text))) return 0;
  // Only the is-live key is answered. The caller's text is parsed as settings text, so "live=0"
  // makes it report non-live; live defaults to 1.
  if (std::wstring(key) == TV_KEY_IS_LIVE) return p->Setting(value->text, L"live", tvknob::kLive, 1) ? 1 : 0;
  return 0;
}

TvPluginResult TV_PLUGIN_CALL DSP_Set(TvPluginInstance instance, const WCHAR* key, TvSettingValue* value) {
  clTestDSP* p = Self(instance);
  if (!p || !key || !value) return 0;
  if (!p->Enter(L"Set", key, L"number=" + std::to_wstring(value->number) + L" text=" + Text(value->text))) return 0;
  // The batch id is the only key accepted; every other key returns 0.
  return std::wstring(key) == TV_KEY_BATCHID ? 1 : 0;
}

// There is no configuration dialog: both config calls return 0.
TvPluginResult TV_PLUGIN_CALL DSP_ShowConfigBit(TvPluginInstance instance) { return 0; }

TvPluginResult TV_PLUGIN_CALL DSP_RemoveConfigBit(TvPluginInstance instance) { return 0; }

TvPluginResult TV_PLUGIN_CALL DSP_BeginConversion(TvPluginInstance instance, TvConversionInfo* conversion,
                                                  const WCHAR* settings) {
  clTestDSP* p = Self(instance);
  if (!p) return 0;
  if (!p->Enter(L"BeginConversion", nullptr, L"settings=" + Text(settings))) return 0;
  // The cast keeps the low 8 bits, e.g. xor=0x1FF gives a mask of 0xFF. This mask serves only the
  // live path; PassNonLive parses its own settings.
  p->mask = static_cast<BYTE>(p->Setting(settings, L"xor", tvknob::kXor, 0));
  return 1;
}

TvPluginResult TV_PLUGIN_CALL DSP_PassAudioBlock(TvPluginInstance instance, TvAudioBlock* block) {
  clTestDSP* p = Self(instance);
  if (!p || !block) return 0;
  if (!p->Enter(L"PassAudioBlock", nullptr, L"size=" + std::to_wstring(block->dataSize))) return 0;
  // A negative size, or a positive size with null data, is rejected before any memory is touched;
  // a zero-size block with null data passes.
  if (block->dataSize < 0 || (block->dataSize > 0 && !block->data)) return 0;
  // XOR is its own inverse, so a second pass with the same mask restores the input.
  for (INT32 i = 0; i < block->dataSize; ++i) block->data[i] ^= p->mask;
  p->SetActionText(block);
  // Fault modes are applied after the data has been transformed. When several are set, nulldata
  // wins because it runs last.
  if (p->Knobs().Misbehaves(L"hugesize")) block->dataSize = 0x7FFFFFF0;
  if (p->Knobs().Misbehaves(L"badpointer")) block->data = p->Unreadable();
  if (p->Knobs().Misbehaves(L"nulldata")) block->data = nullptr;
  return 1;
}

TvPluginResult TV_PLUGIN_CALL DSP_PassNonLive(TvPluginInstance instance, const WCHAR* pcmPath,
                                              TvAudioDescription* description, const WCHAR* settings,
                                              const WCHAR* quitEventName) {
  clTestDSP* p = Self(instance);
  if (!p || !pcmPath || !description) return 0;
  if (!p->Enter(L"PassNonLive", nullptr, L"path=" + Text(pcmPath) + L" settings=" + Text(settings) + L" quit=" +
                                          Text(quitEventName)))
    return 0;
  // The mask comes from this call's settings, not from the one BeginConversion stored.
  const BYTE mask = static_cast<BYTE>(p->Setting(settings, L"xor", tvknob::kXor, 0));
  // Opened for both reading and writing because each chunk is written back over itself; the file
  // must already exist.
  HANDLE file = CreateFileW(pcmPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    p->ReportError(p->Name() + L": cannot open " + Text(pcmPath));
    return 0;
  }
  std::vector<BYTE> chunk(65536);
  LARGE_INTEGER at = {};
  bool ok = true;
  for (;;) {
    // Quit is checked before each chunk. Stopping partway leaves the earlier chunks already
    // changed and returns 0.
    if (QuitRequested(quitEventName)) {
      ok = false;
      break;
    }
    DWORD read = 0;
    // Each chunk is read from offset at, and a read of 0 bytes ends the loop. For example, a
    // 100000-byte file gives chunks of 65536 and 34464, then a read of 0.
    SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) || read == 0) break;
    for (DWORD i = 0; i < read; ++i) chunk[i] ^= mask;
    DWORD written = 0;
    // The read moved the file pointer past the chunk, so it is rewound to write over the same
    // bytes.
    SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    if (!WriteFile(file, chunk.data(), read, &written, nullptr) || written != read) {
      ok = false;
      break;
    }
    at.QuadPart += read;
  }
  CloseHandle(file);
  // The rate changes the description only after a complete pass, and nAvgBytesPerSec follows it,
  // e.g. rate=22050 with nBlockAlign 4 gives 88200.
  const long long rate = p->Setting(settings, L"rate", tvknob::kRate, 0);
  if (ok && rate > 0) {  // a resampling effect would change the description like this
    WAVEFORMATEX& f = description->format.Format;
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
  }
  return ok ? 1 : 0;
}

TvPluginResult TV_PLUGIN_CALL DSP_EndConversion(TvPluginInstance instance, TvConversionInfo* conversion) {
  clTestDSP* p = Self(instance);
  // The end and after calls only log and may inject faults through Enter.
  return p && p->Enter(L"EndConversion", nullptr, L"") ? 1 : 0;
}

TvPluginResult TV_PLUGIN_CALL DSP_AfterConversion(TvPluginInstance instance, TvConversionInfo* conversion) {
  clTestDSP* p = Self(instance);
  return p && p->Enter(L"AfterConversion", nullptr, L"") ? 1 : 0;
}

}  // extern "C"
