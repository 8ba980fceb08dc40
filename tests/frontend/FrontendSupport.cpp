#include "FrontendSupport.h"

#include <tlhelp32.h>

#include <atomic>
#include <cstring>

namespace fetest {

namespace {

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(folder + name + L"\\");
      else
        DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}
uint32_t Get32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
std::string Chunk(const char* id, const std::string& body) {
  std::string chunk(id, 4);
  Put32(chunk, uint32_t(body.size()));
  chunk += body;
  if (body.size() % 2) chunk += '\0';
  return chunk;
}

// Calls `visit(id, offset, size)` for every chunk in [from, to).
template <typename Visit>
void Walk(const std::string& wave, size_t from, size_t to, Visit visit) {
  size_t at = from;
  while (at + 8 <= to) {
    const uint32_t size = Get32(wave, at + 4);
    if (at + 8 + size > to) break;
    if (!visit(wave.substr(at, 4), at + 8, size_t(size))) return;
    at += 8 + size + (size % 2);
  }
}

}  // namespace

std::wstring BinFolder() {
  wchar_t dir[MAX_PATH] = {};
  GetEnvironmentVariableW(L"TV_BIN_DIR", dir, MAX_PATH);
  std::wstring path(dir);
  if (path.empty()) {
    GetCurrentDirectoryW(MAX_PATH, dir);
    path = dir;
  }
  if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}

std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(file);
  return ok;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

void SetKnob(const std::wstring& name, const std::wstring& value) {
  SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
}

std::string MakeWave(unsigned ms, unsigned seed, const std::string& title, const std::string& artist) {
  const uint32_t rate = 44100, channels = 2, bits = 16;
  const uint32_t frames = uint32_t(uint64_t(rate) * ms / 1000);
  std::string fmt;
  Put16(fmt, 1);
  Put16(fmt, uint16_t(channels));
  Put32(fmt, rate);
  Put32(fmt, rate * channels * bits / 8);
  Put16(fmt, uint16_t(channels * bits / 8));
  Put16(fmt, uint16_t(bits));
  std::string data;
  data.reserve(size_t(frames) * 4);
  uint32_t x = seed * 2654435761u + 12345u;
  for (uint32_t i = 0; i < frames * channels; ++i) {
    x = x * 1664525u + 1013904223u;
    Put16(data, uint16_t(x >> 16));
  }
  std::string info = "INFO";
  info += Chunk("INAM", title + '\0');
  info += Chunk("IART", artist + '\0');
  std::string body = "WAVE";
  body += Chunk("fmt ", fmt);
  body += Chunk("LIST", info);
  body += Chunk("data", data);
  return Chunk("RIFF", body);
}

std::string WaveChunk(const std::string& wave, const char* id) {
  std::string found;
  if (wave.size() < 12 || wave.compare(0, 4, "RIFF") != 0) return found;
  Walk(wave, 12, wave.size(), [&](const std::string& chunk, size_t at, size_t size) {
    if (chunk == id) {
      found = wave.substr(at, size);
      return false;
    }
    return true;
  });
  return found;
}

std::string InfoField(const std::string& wave, const char* id) {
  std::string found;
  if (wave.size() < 12) return found;
  Walk(wave, 12, wave.size(), [&](const std::string& chunk, size_t at, size_t size) {
    if (chunk == "LIST" && size >= 4 && wave.compare(at, 4, "INFO") == 0) {
      Walk(wave, at + 4, at + size, [&](const std::string& field, size_t fat, size_t fsize) {
        if (field == id) {
          found = wave.substr(fat, fsize);
          while (!found.empty() && found.back() == '\0') found.pop_back();
          return false;
        }
        return true;
      });
      return false;
    }
    return true;
  });
  return found;
}

clFrontendFolder::clFrontendFolder(bool testDecoder) {
  static std::atomic<unsigned> counter{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  root_ = std::wstring(temp) + L"tv_fe_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
          std::to_wstring(counter++) + L"\\";
  RemoveTree(root_);
  const std::wstring bin = BinFolder();
  ready_ = CreateDirectoryW(root_.c_str(), nullptr) != 0;
  for (const wchar_t* folder : {L"decoder", L"encoder", L"in", L"out"})
    ready_ = ready_ && CreateDirectoryW((root_ + folder).c_str(), nullptr) != 0;
  const auto copy = [&](const std::wstring& from, const std::wstring& to) {
    return CopyFileW((bin + from).c_str(), (root_ + to).c_str(), FALSE) != 0;
  };
  ready_ = ready_ && copy(L"Tunemill.exe", L"Tunemill.exe") && copy(L"Rendermill.exe", L"Rendermill.exe") &&
           copy(L"decoder\\WAVE.dll", L"decoder\\WAVE.dll") && copy(L"encoder\\WAVE.dll", L"encoder\\WAVE.dll");
  if (testDecoder) ready_ = ready_ && copy(L"testplugins\\decoder\\tvtest_dec.dll", L"decoder\\tvtest_dec.dll");
}

clFrontendFolder::~clFrontendFolder() { RemoveTree(root_); }

std::vector<std::wstring> clFrontendFolder::Files(const std::wstring& folder) const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((root_ + folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

std::wstring WriteListFile(const std::vector<std::wstring>& paths) {
  wchar_t temp[MAX_PATH] = {}, name[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  GetTempFileNameW(temp, L"TVX", 0, name);
  std::string bytes;
  for (const std::wstring& path : paths) {
    for (wchar_t c : path + L"\r\n") {
      bytes += char(c & 0xFF);
      bytes += char((c >> 8) & 0xFF);
    }
  }
  WriteBytes(name, bytes);
  return name;
}

TunemillResult RunProgram(const std::wstring& program, const std::wstring& arguments,
                          const std::function<void(DWORD)>& whileRunning, DWORD safetyMs) {
  TunemillResult result;
  wchar_t temp[MAX_PATH] = {}, outName[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  GetTempFileNameW(temp, L"FEO", 0, outName);
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE out = CreateFileW(outName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0,
                           nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = out;
  std::wstring command = L"\"" + program + L"\" " + arguments;
  std::vector<wchar_t> buffer(command.begin(), command.end());
  buffer.push_back(0);
  PROCESS_INFORMATION info = {};
  const bool started =
      CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info) != FALSE;
  CloseHandle(out);
  if (started) {
    const DWORD begun = GetTickCount();
    for (;;) {
      if (WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0) {
        result.finished = true;
        break;
      }
      if (whileRunning) whileRunning(info.dwProcessId);
      if (GetTickCount() - begun > safetyMs) {
        TerminateProcess(info.hProcess, 0xDEAD);
        WaitForSingleObject(info.hProcess, 5000);
        break;
      }
    }
    GetExitCodeProcess(info.hProcess, &result.exitCode);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  result.out = ReadBytes(outName);
  DeleteFileW(outName);
  size_t start = 0;
  while (start < result.out.size()) {
    size_t end = result.out.find("\r\n", start);
    if (end == std::string::npos) end = result.out.size();
    result.lines.push_back(result.out.substr(start, end - start));
    start = end + 2;
  }
  return result;
}

std::vector<DWORD> ChildEngines(DWORD parent) {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, L"Rendermill.exe") == 0)
      found.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return found;
}

bool clFrozenProcess::Freeze(DWORD processId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != processId) continue;
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    if (SuspendThread(thread) != DWORD(-1))
      threads_.push_back(thread);
    else
      CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return !threads_.empty();
}

void clFrozenProcess::Thaw() {
  for (HANDLE thread : threads_) {
    ResumeThread(thread);
    CloseHandle(thread);
  }
  threads_.clear();
}

}  // namespace fetest
