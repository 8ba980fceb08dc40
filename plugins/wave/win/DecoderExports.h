// The decoder exports, shared by the decoder plug-ins: each defines a class
// with the calls below and instantiates the exports once with
// TV_DECODER_EXPORTS. Thin shells that find the instance and call it.
#pragma once
#include <TvPluginApi.h>

#include "ContractRecords.h"

// Every call casts the handle back to Decoder and passes the lambda's result through tvw::guarded.
// The && chains return false before any cast when the instance or key is null. Create answers 0
// when construction throws, and Destroy answers false for a null instance, whose delete does
// nothing. Close drops its conversion record, and SetPosition always answers 0. DeleteATag passes
// path and names on unchecked, so the class must accept nulls in both. WaveDecoder::deleteTags
// rejects a null path and treats null names as "delete all".
#define TV_DECODER_EXPORTS(Decoder)                                                                               \
  extern "C" {                                                                                                    \
  __declspec(dllexport) TvPluginInstance TV_PLUGIN_CALL Create(TvMessageHandles* handles) {                       \
    try {                                                                                                         \
      return reinterpret_cast<TvPluginInstance>(new Decoder(handles));                                            \
    } catch (...) {                                                                                               \
      return 0;                                                                                                   \
    }                                                                                                             \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL Destroy(TvPluginInstance i) {                               \
    return tvw::guarded([&] {                                                                                     \
      delete reinterpret_cast<Decoder*>(i);                                                                       \
      return i != 0;                                                                                              \
    });                                                                                                           \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL Get(TvPluginInstance i, const WCHAR* key, TvSettingValue* v) { \
    return tvw::guarded([&] { return i && key && reinterpret_cast<Decoder*>(i)->get(tvw::toU16(key), v); });     \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL Set(TvPluginInstance i, const WCHAR* key, TvSettingValue* v) { \
    return tvw::guarded([&] { return i && key && reinterpret_cast<Decoder*>(i)->set(tvw::toU16(key), v); });     \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL Open(TvPluginInstance i, TvStreamInfo* s) {                 \
    return tvw::guarded([&] { return i && reinterpret_cast<Decoder*>(i)->open(s); });                             \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL Close(TvPluginInstance i, TvConversionInfo*) {              \
    return tvw::guarded([&] { return i && reinterpret_cast<Decoder*>(i)->close(); });                             \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL DecodeBlock(TvPluginInstance i, TvAudioBlock* b) {          \
    return tvw::guarded([&] { return i && reinterpret_cast<Decoder*>(i)->decodeBlock(b); });                      \
  }                                                                                                               \
  /* Seeking is not part of what the suite asks of a decoder. */                                                  \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL SetPosition(TvPluginInstance) { return 0; }                 \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL DeleteATag(TvPluginInstance i, const WCHAR* path,           \
                                                                 const WCHAR* names) {                            \
    return tvw::guarded([&] { return i && reinterpret_cast<Decoder*>(i)->deleteTags(path, names); });             \
  }                                                                                                               \
  }
