// A small host for the tests: loads a plug-in DLL from the installation,
// binds its exports by name and collects the lines it reports, the way the
// suite's programs do.
#pragma once
#include <TvPluginApi.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramPaths.h"
#include "TempFolder.h"
#include "WaveBuilder.h"

namespace wavetest {

using tvtest::Bytes;

class Library {
 public:
  explicit Library(const std::wstring& relativePath);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  bool loaded() const { return module_ != nullptr; }
  template <typename Fn>
  Fn bind(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  bool has(const char* name) const { return GetProcAddress(module_, name) != nullptr; }

 private:
  HMODULE module_ = nullptr;
};

// The error and information channels as anonymous pipes, with room enough
// that a plug-in never waits to write.
class Channels {
 public:
  Channels();
  ~Channels();
  TvMessageHandles* handles() { return reinterpret_cast<TvMessageHandles*>(record_); }
  std::wstring errors();       // everything written since the last call
  std::wstring information();

 private:
  static std::wstring drain(HANDLE read);
  HANDLE errRead_ = nullptr, errWrite_ = nullptr, infoRead_ = nullptr, infoWrite_ = nullptr;
  HANDLE record_[3] = {nullptr, nullptr, nullptr};
};


// A decoder plug-in (a path below the program folder) and one instance of
// it, its exports bound by the names the suite's programs use.
struct DecoderHost {
  explicit DecoderHost(const wchar_t* relativePath) : lib(relativePath) {}
  ~DecoderHost() {
    if (instance) destroy(instance);
  }
  DecoderHost(const DecoderHost&) = delete;
  DecoderHost& operator=(const DecoderHost&) = delete;
  Library lib;
  TvCreateFn create = lib.bind<TvCreateFn>("Create");
  TvDestroyFn destroy = lib.bind<TvDestroyFn>("Destroy");
  TvGetFn get = lib.bind<TvGetFn>("Get");
  TvSetFn set = lib.bind<TvSetFn>("Set");
  TvOpenFn open = lib.bind<TvOpenFn>("Open");
  TvCloseFn close = lib.bind<TvCloseFn>("Close");
  TvDecodeBlockFn decodeBlock = lib.bind<TvDecodeBlockFn>("DecodeBlock");
  TvDeleteATagFn deleteATag = lib.bind<TvDeleteATagFn>("DeleteATag");
  Channels channels;
  TvPluginInstance instance = create ? create(channels.handles()) : 0;
};

// An encoder plug-in and one instance of it, as DecoderHost.
struct EncoderHost {
  explicit EncoderHost(const wchar_t* relativePath) : lib(relativePath) {}
  ~EncoderHost() {
    if (instance) destroy(instance);
  }
  EncoderHost(const EncoderHost&) = delete;
  EncoderHost& operator=(const EncoderHost&) = delete;
  Library lib;
  TvCreateFn create = lib.bind<TvCreateFn>("ENC_Create");
  TvDestroyFn destroy = lib.bind<TvDestroyFn>("ENC_Destroy");
  TvGetFn get = lib.bind<TvGetFn>("ENC_Get");
  TvSetFn set = lib.bind<TvSetFn>("ENC_Set");
  TvEncBeginConversionFn begin = lib.bind<TvEncBeginConversionFn>("ENC_BeginConversion");
  TvEncEncodeBlockFn encode = lib.bind<TvEncEncodeBlockFn>("ENC_EncodeBlock");
  TvEncEndConversionFn end = lib.bind<TvEncEndConversionFn>("ENC_EndConversion");
  Channels channels;
  TvPluginInstance instance = create ? create(channels.handles()) : 0;
};

// For the command-line hosts: a text as UTF-8, and the exit code of a call
// (0 when it succeeded and no error line came; the lines go to standard error).
std::string Utf8(const std::wstring& text);
int ToolExit(Channels& channels, bool ok);

// The tag block form the plug-ins use (count, then size/name/value/data).
struct Tag {
  std::wstring name, value;
  Bytes data;
  bool operator==(const Tag& o) const { return name == o.name && value == o.value && data == o.data; }
};
Bytes tagBlock(const std::vector<Tag>& tags);
std::vector<Tag> readTagBlock(const BYTE* p, int size);
void PrintTo(const Tag& t, std::ostream* os);

}  // namespace wavetest
