// The encoder exports, shared by the encoder plug-ins: each defines a class
// with the calls below and instantiates the exports once with
// TV_ENCODER_EXPORTS. Thin shells that find the instance and call it.
#pragma once
#include <TvPluginApi.h>

#include "ContractRecords.h"

// The same shells as the decoder exports, under ENC_ names: a null instance or key returns false
// before the cast, construction that throws makes ENC_Create answer 0, and a null instance makes
// ENC_Destroy answer false. ENC_ShowConfigBit and ENC_RemoveConfigBit always answer 0. The
// conversion record and the writeTags pointer reach begin and end unchecked, so the class must
// handle a null in either.
#define TV_ENCODER_EXPORTS(Encoder)                                                                               \
  extern "C" {                                                                                                    \
  __declspec(dllexport) TvPluginInstance TV_PLUGIN_CALL ENC_Create(TvMessageHandles* handles) {                   \
    try {                                                                                                         \
      return reinterpret_cast<TvPluginInstance>(new Encoder(handles));                                            \
    } catch (...) {                                                                                               \
      return 0;                                                                                                   \
    }                                                                                                             \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_Destroy(TvPluginInstance i) {                           \
    return tvw::guarded([&] {                                                                                     \
      delete reinterpret_cast<Encoder*>(i);                                                                       \
      return i != 0;                                                                                              \
    });                                                                                                           \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_Get(TvPluginInstance i, const WCHAR* key,               \
                                                              TvSettingValue* v) {                                \
    return tvw::guarded([&] { return i && key && reinterpret_cast<Encoder*>(i)->get(tvw::toU16(key), v); });     \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_Set(TvPluginInstance i, const WCHAR* key,               \
                                                              TvSettingValue* v) {                                \
    return tvw::guarded([&] { return i && key && reinterpret_cast<Encoder*>(i)->set(tvw::toU16(key), v); });     \
  }                                                                                                               \
  /* No configuration window of its own: the options come on the command line. */                                 \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_ShowConfigBit(TvPluginInstance) { return 0; }           \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_RemoveConfigBit(TvPluginInstance) { return 0; }         \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_BeginConversion(TvPluginInstance i, TvConversionInfo* c) { \
    return tvw::guarded([&] { return i && reinterpret_cast<Encoder*>(i)->begin(c); });                            \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_EncodeBlock(TvPluginInstance i, TvAudioBlock* b) {      \
    return tvw::guarded([&] { return i && reinterpret_cast<Encoder*>(i)->encodeBlock(b); });                      \
  }                                                                                                               \
  __declspec(dllexport) TvPluginResult TV_PLUGIN_CALL ENC_EndConversion(TvPluginInstance i, TvConversionInfo* c,  \
                                                                        INT32* writeTags) {                       \
    return tvw::guarded([&] { return i && reinterpret_cast<Encoder*>(i)->end(c, writeTags); });                   \
  }                                                                                                               \
  }
