// The names of the test plug-ins' knobs: environment variables
// "<prefix><name>", read by the plug-ins in tests/plugins and set by the
// tests. Both sides include this header, so a knob cannot be renamed on one
// side only. Platform-free.
#pragma once

namespace tvknob {

// Prefixes of the plug-in kinds.
inline constexpr wchar_t kDecoder[] = L"TVTEST_DEC_";
inline constexpr wchar_t kDecoder2[] = L"TVTEST_DEC2_";
inline constexpr wchar_t kEncoder[] = L"TVTEST_ENC_";
inline constexpr wchar_t kDsp[] = L"TVTEST_DSP_";
// Every knob variable starts with this; ClearKnobs() removes them all.
inline constexpr wchar_t kAnyPrefix[] = L"TVTEST_";

// Knobs of every kind.
inline constexpr wchar_t kName[] = L"NAME";
inline constexpr wchar_t kLog[] = L"LOG";
inline constexpr wchar_t kRefuseCreate[] = L"REFUSE_CREATE";
inline constexpr wchar_t kFail[] = L"FAIL";
inline constexpr wchar_t kError[] = L"ERROR";
inline constexpr wchar_t kErrorText[] = L"ERROR_TEXT";
inline constexpr wchar_t kInfo[] = L"INFO";
inline constexpr wchar_t kSleepCall[] = L"SLEEP_CALL";
inline constexpr wchar_t kSleepMs[] = L"SLEEP_MS";
inline constexpr wchar_t kCrash[] = L"CRASH";
inline constexpr wchar_t kAction[] = L"ACTION";
inline constexpr wchar_t kCommunicate[] = L"COMMUNICATE";
inline constexpr wchar_t kMisbehave[] = L"MISBEHAVE";

// Decoder knobs.
inline constexpr wchar_t kDecodes[] = L"DECODES";
inline constexpr wchar_t kDescription[] = L"DESCRIPTION";
// The registry link of the decoder's one "ID Tag Options" option (default "TestDecoder\TagVersion").
inline constexpr wchar_t kTagOptionLink[] = L"TAG_OPTION_LINK";
inline constexpr wchar_t kPropertyElements[] = L"PROPERTY_ELEMENTS";
inline constexpr wchar_t kDefaultPropertyElements[] = L"DEFAULT_PROPERTY_ELEMENTS";
inline constexpr wchar_t kRate[] = L"RATE";
inline constexpr wchar_t kChannels[] = L"CHANNELS";
inline constexpr wchar_t kBits[] = L"BITS";
inline constexpr wchar_t kLengthMs[] = L"LENGTH_MS";
inline constexpr wchar_t kBlockMs[] = L"BLOCK_MS";
inline constexpr wchar_t kBitrate[] = L"BITRATE";
inline constexpr wchar_t kExtensible[] = L"EXTENSIBLE";
inline constexpr wchar_t kTags[] = L"TAGS";
inline constexpr wchar_t kProperties[] = L"PROPERTIES";
inline constexpr wchar_t kExtraBytes[] = L"EXTRA_BYTES";
inline constexpr wchar_t kExtraBlock[] = L"EXTRA_BLOCK";

// Encoder knobs.
inline constexpr wchar_t kExtension[] = L"EXTENSION";
inline constexpr wchar_t kNeedHq[] = L"NEED_HQ";
inline constexpr wchar_t kSendRaw[] = L"SEND_RAW";
inline constexpr wchar_t kWriteTags[] = L"WRITE_TAGS";

// The stand-in info helper (tests/shell64): it answers a request with the
// bytes of the file kTip, kInfo or kExts names, appends to kLog, sleeps
// kSleepMs and, with kHold "1", keeps the request file open meanwhile.
inline constexpr wchar_t kFakeHelper[] = L"TVTEST_FAKEHELPER_";
inline constexpr wchar_t kTip[] = L"TIP";
inline constexpr wchar_t kExts[] = L"EXTS";
inline constexpr wchar_t kHold[] = L"HOLD";

// The stand-in converter front end (tests/batch): it copies the list file it
// was given to the file kRecord names.
inline constexpr wchar_t kFakeTunemill[] = L"TVTEST_TUNEMILL_";
inline constexpr wchar_t kRecord[] = L"RECORD";

// DSP knobs.
inline constexpr wchar_t kXor[] = L"XOR";
inline constexpr wchar_t kLive[] = L"LIVE";

}  // namespace tvknob
