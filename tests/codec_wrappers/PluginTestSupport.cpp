/*
 * Provides the wrapper tests' report channels and log access. Each clTestChannel is an anonymous
 * pipe whose write end goes into handles_, and Take drains what the plug-ins have written so far
 * without blocking. SetUp clears the knobs and points every plug-in log at one temp file. LogLines
 * and Logged reread that file on each call.
 */
#include "PluginTestSupport.h"

namespace tvtest {

// The 1 MiB buffer size asked for here leaves plug-ins room to write reports while nothing is
// reading.
clTestChannel::clTestChannel() { CreatePipe(&read_, &write_, nullptr, 1 << 20); }

clTestChannel::~clTestChannel() {
  CloseHandle(read_);
  CloseHandle(write_);
}

std::wstring clTestChannel::Take() {
  std::string bytes;
  DWORD available = 0;
  // PeekNamedPipe checks how many bytes are waiting, so ReadFile runs only when it cannot block.
  // An empty pipe yields an empty string.
  while (PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr) && available) {
    std::string chunk(available, '\0');
    DWORD read = 0;
    if (!ReadFile(read_, &chunk[0], available, &read, nullptr)) break;
    bytes.append(chunk, 0, read);
  }
  // The bytes are read as UTF-16, two bytes per code unit.
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
}

void PluginTest::SetUp() {
  ClearKnobs();  // no knob of an earlier test survives
  logPath_ = TempPath(L"calls.log");
  SetLogKnobs(logPath_);

  handles_.hErrorChannel = errors_.WriteEnd();
  handles_.hInfoChannel = infos_.WriteEnd();
  handles_.hTraceFile = nullptr;
}

void PluginTest::TearDown() {}

std::wstring PluginTest::TempPath(const std::wstring& name) const { return temp_.File(name); }

std::vector<std::string> PluginTest::LogLines() const { return ReadFileLines(logPath_); }

bool PluginTest::Logged(const std::string& line) const {
  for (const std::string& l : LogLines()) {
    if (l.find(line) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tvtest
