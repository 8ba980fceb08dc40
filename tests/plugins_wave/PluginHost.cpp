/*
 * Backs the test host. It loads a plug-in DLL from a path below the program folder and creates the
 * two pipes a plug-in reports through. It reads those pipes back as UTF-16 text, turns any
 * collected errors into a tool exit code, and writes and reads the tag block. Reading a channel
 * only takes what is already buffered, so it belongs after the plug-in call whose lines are
 * wanted.
 */
#include "PluginHost.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

using namespace tvtest;

namespace wavetest {

Library::Library(const std::wstring& relativePath) {
  // module_ stays null when loading fails; loaded() reports that.
  module_ = LoadLibraryW(BinPath(relativePath).c_str());
}

Library::~Library() {
  if (module_) FreeLibrary(module_);
}

Channels::Channels() {
  // Null security attributes leave both ends uninheritable; the last argument is the buffer size
  // asked for, 1 MiB.
  CreatePipe(&errRead_, &errWrite_, nullptr, 1 << 20);
  CreatePipe(&infoRead_, &infoWrite_, nullptr, 1 << 20);
  // Only the write ends go to the plug-in, error first, then information, in the order handles()
  // passes them on; the third slot stays null.
  record_[0] = errWrite_;
  record_[1] = infoWrite_;
}

Channels::~Channels() {
  for (HANDLE h : {errRead_, errWrite_, infoRead_, infoWrite_})
    if (h) CloseHandle(h);
}

std::wstring Channels::drain(HANDLE read) {
  std::wstring text;
  DWORD available = 0;
  // Peeking first means the read asks only for bytes already waiting, so draining an empty pipe
  // returns at once instead of blocking.
  while (PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    std::string bytes(available, '\0');
    DWORD got = 0;
    if (!ReadFile(read, &bytes[0], available, &got, nullptr) || got == 0) break;
    // The bytes are taken as wchar_t text, so 10 bytes give 5 characters.
    text.append(reinterpret_cast<const wchar_t*>(bytes.data()), got / sizeof(wchar_t));
  }
  return text;
}

std::wstring Channels::errors() { return drain(errRead_); }
std::wstring Channels::information() { return drain(infoRead_); }

std::string Utf8(const std::wstring& text) {
  // The first call, with no output buffer, only measures; the second fills a string of that size.
  // Empty text gives n = 0 and an empty result.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string s(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &s[0], n, nullptr, nullptr);
  return s;
}

int ToolExit(Channels& channels, bool ok) {
  // Draining here empties the error pipe, so a later errors() call sees only lines written
  // afterwards.
  std::wstring errors = channels.errors();
  if (!errors.empty()) std::fprintf(stderr, "%s", Utf8(errors).c_str());
  return ok && errors.empty() ? 0 : 1;
}

Bytes tagBlock(const std::vector<Tag>& tags) {
  Bytes b;
  Add32(b, std::uint32_t(tags.size()));
  for (const auto& t : tags) {
    // The size counts its own 4 bytes, both strings with their zero and the data: name "A", empty
    // value, 3 data bytes give 4 + 4 + 2 + 3 = 13.
    Add32(b, std::uint32_t(4 + 2 * (t.name.size() + 1) + 2 * (t.value.size() + 1) + t.data.size()));
    for (wchar_t c : t.name) Add16(b, c);
    Add16(b, 0);
    for (wchar_t c : t.value) Add16(b, c);
    Add16(b, 0);
    b.insert(b.end(), t.data.begin(), t.data.end());
  }
  return b;
}

std::vector<Tag> readTagBlock(const BYTE* p, int size) {
  std::vector<Tag> tags;
  // A null pointer or fewer than 4 bytes gives an empty list rather than reading a count.
  if (!p || size < 4) return tags;
  int count = *reinterpret_cast<const int*>(p);
  const BYTE* at = p + 4;
  const BYTE* end = p + size;
  for (int i = 0; i < count && end - at >= 4; ++i) {
    int s = *reinterpret_cast<const int*>(at);
    // A size below 4 or past the end stops the walk, keeping the tags read so far.
    if (s < 4 || s > end - at) break;
    const wchar_t* w = reinterpret_cast<const wchar_t*>(at + 4);
    Tag t;
    t.name = w;
    w += t.name.size() + 1;
    t.value = w;
    w += t.value.size() + 1;
    const BYTE* data = reinterpret_cast<const BYTE*>(w);
    // The data is whatever follows the value's zero up to the end of this entry.
    t.data.assign(data, at + s);
    tags.push_back(t);
    at += s;
  }
  return tags;
}

void PrintTo(const Tag& t, std::ostream* os) {
  *os << "{";
  for (wchar_t c : t.name) *os << char(c < 128 ? c : '?');
  *os << " = \"";
  // Only the first 60 characters are printed, and non-ASCII ones as '?', so a failing expectation
  // stays readable.
  for (std::size_t i = 0; i < t.value.size() && i < 60; ++i) *os << char(t.value[i] < 128 ? t.value[i] : '?');
  if (t.value.size() > 60) *os << "... (" << t.value.size() << " characters)";
  *os << "\", " << t.data.size() << " bytes}";
}

}  // namespace wavetest
