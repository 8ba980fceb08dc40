/*
 * Builds test inputs for the front-end tests and drives Tunemill. MakeWave produces a RIFF WAVE
 * file with pseudo-random 16-bit samples and INFO tags. WaveChunk and InfoField read it back
 * through Walk, which steps over chunks by their stored size and pad byte. clFrontendFolder
 * prepares the program folder, and RunProgram runs a child with its output captured to a temp
 * file, then splits that output into lines. ChildEngines, clFrozenProcess and clStartedTunemill
 * find, suspend and end processes through Toolhelp snapshots.
 */
#include "FrontendSupport.h"

#include <tlhelp32.h>

#include <cstring>

#include "ChildProcess.h"
#include "TmSettings.h"
#include "WaveBuilder.h"
#include "WindowInput.h"
#include "WindowPump.h"
#include "frmTunemill.h"

namespace fetest {

namespace {

// Reads a little-endian 32-bit value; the caller keeps at + 4 within the string.
uint32_t Get32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
std::string AsString(const tvtest::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

tvtest::Bytes AsBytes(const std::string& text) { return tvtest::Bytes(text.begin(), text.end()); }

// Calls `visit(id, offset, size)` for every chunk in [from, to).
template <typename Visit>
void Walk(const std::string& wave, size_t from, size_t to, Visit visit) {
  size_t at = from;
  // A chunk needs its full 8-byte header inside the range. The walk stops at a chunk whose stated
  // size runs past `to`, or when `visit` returns false.
  while (at + 8 <= to) {
    const uint32_t size = Get32(wave, at + 4);
    if (at + 8 + size > to) break;
    if (!visit(wave.substr(at, 4), at + 8, size_t(size))) return;
    // An odd-sized chunk is followed by one pad byte, so a 5-byte chunk advances the walk by 8 + 5
    // + 1 = 14.
    at += 8 + size + (size % 2);
  }
}

}  // namespace

std::string MakeWave(unsigned ms, unsigned seed, const std::string& title, const std::string& artist) {
  const uint32_t rate = 44100, channels = 2;
  // Computed in 64 bits so that a large ms cannot overflow; for example, 250 ms gives 11025 frames
  // of 4 bytes each, two 16-bit samples.
  const uint32_t frames = uint32_t(uint64_t(rate) * ms / 1000);
  tvtest::Bytes audio;
  audio.reserve(size_t(frames) * 4);
  // The seed sets the starting state, and each sample takes the top 16 bits of a linear
  // congruential step, so equal seeds give equal audio.
  uint32_t x = seed * 2654435761u + 12345u;
  for (uint32_t i = 0; i < frames * channels; ++i) {
    x = x * 1664525u + 1013904223u;
    tvtest::Add16(audio, uint16_t(x >> 16));
  }
  // Title and artist are stored with a terminating zero, which InfoField strips again.
  const tvtest::Bytes info = tvtest::RiffFile({{"INAM", AsBytes(title + '\0')}, {"IART", AsBytes(artist + '\0')}});
  // RiffFile gives "RIFF" size "WAVE" and the chunks; a LIST body is "INFO" and the same chunks.
  tvtest::Bytes list;
  tvtest::AddId(list, "INFO");
  // Skipping the 12-byte RIFF header of the helper file leaves only the INAM and IART chunks after
  // "INFO".
  list.insert(list.end(), info.begin() + 12, info.end());
  return AsString(tvtest::RiffFile(
      {{"fmt ", tvtest::FmtBody(1, uint16_t(channels), rate, 16)}, {"LIST", list}, {"data", audio}}));
}

std::string WaveChunk(const std::string& wave, const char* id) {
  std::string found;
  // Input that is too short or not RIFF gives an empty result.
  if (wave.size() < 12 || wave.compare(0, 4, "RIFF") != 0) return found;
  Walk(wave, 12, wave.size(), [&](const std::string& chunk, size_t at, size_t size) {
    if (chunk == id) {
      found = wave.substr(at, size);
      // Returning false stops the walk, so the first matching chunk wins.
      return false;
    }
    return true;
  });
  return found;
}

std::string InfoField(const std::string& wave, const char* id) {
  std::string found;
  // Unlike WaveChunk, this checks only the length and not the "RIFF" id.
  if (wave.size() < 12) return found;
  Walk(wave, 12, wave.size(), [&](const std::string& chunk, size_t at, size_t size) {
    if (chunk == "LIST" && size >= 4 && wave.compare(at, 4, "INFO") == 0) {
      // The inner walk covers the LIST body after its 4-byte "INFO" type.
      Walk(wave, at + 4, at + size, [&](const std::string& field, size_t fat, size_t fsize) {
        if (field == id) {
          found = wave.substr(fat, fsize);
          while (!found.empty() && found.back() == '\0') found.pop_back();
          return false;
        }
        return true;
      });
      // The outer walk stops at the first LIST/INFO even when the field was not in it.
      return false;
    }
    return true;
  });
  return found;
}

// Once any step fails, ready_ stays false, and && skips every later step.
clFrontendFolder::clFrontendFolder(bool testDecoder) : folder_(L"tv_fe") {
  ready_ = folder_.Ready();
  for (const wchar_t* folder : {L"in", L"out"})
    ready_ = ready_ && CreateDirectoryW((Root() + folder).c_str(), nullptr) != 0;
  ready_ = ready_ && folder_.AddFromBin(L"Tunemill.exe", L"Tunemill.exe") &&
           folder_.AddFromBin(L"Rendermill.exe", L"Rendermill.exe") && folder_.AddDecoder(L"decoder\\WAVE.dll") &&
           folder_.AddEncoder(L"encoder\\WAVE.dll");
  if (testDecoder) ready_ = ready_ && folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
}

bool clFrontendFolder::StoreWaveChoices() const {
  tunemill::StoredChoices choices;
  choices.format = L"WAVE";
  choices.besideSource = false;
  choices.outputFolder = Root() + L"out";
  choices.policy = tunemill::ExistsPolicy::NewName;
  choices.engines = 2;
  return tunemill::SaveChoices(choices);
}

std::vector<std::wstring> clFrontendFolder::Files(const std::wstring& folder) const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  // Root ends with a separator, as In and Out show. A missing folder gives an empty list, and
  // directories, "." and ".." among them, are skipped.
  HANDLE find = FindFirstFileW((Root() + folder + L"\\*").c_str(), &data);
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
  // With 0 as the unique number, GetTempFileNameW creates an empty file with a new name, which the
  // list then overwrites.
  GetTempFileNameW(temp, L"TVX", 0, name);
  std::wstring text;
  // Every path, the last one included, ends with CR LF.
  for (const std::wstring& path : paths) text += path + L"\r\n";
  WriteFileBytes(name, tvtest::Utf16Bytes(text));
  return name;
}

TunemillResult RunProgram(const std::wstring& program, const std::wstring& arguments,
                          const std::function<void(DWORD)>& whileRunning, DWORD safetyMs) {
  wchar_t temp[MAX_PATH] = {}, outName[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  GetTempFileNameW(temp, L"FEO", 0, outName);
  tvtest::ChildOptions options;
  options.program = program;
  options.arguments = arguments;
  // Tunemill's engines inherit its handles and a frozen one may outlive it.
  options.outputFile = outName;
  options.creationFlags = 0;
  options.closeMessageBoxes = false;
  options.safetyLimitMs = safetyMs;
  // whileRunning is captured by reference, which is fine because RunChild has returned before this
  // function does.
  if (whileRunning) options.sample = [&whileRunning](HANDLE process) { whileRunning(GetProcessId(process)); };
  const tvtest::ChildResult run = tvtest::RunChild(options);
  // The output file is deleted right after the run, since the captured text is already in run.out.
  DeleteFileW(outName);
  TunemillResult result;
  result.finished = run.finished;
  result.exitCode = run.exitCode;
  result.out = run.out;
  size_t start = 0;
  // Splits on CR LF, so a final CR LF adds no empty line. For example, "a\r\nb\r\n" gives "a" and
  // "b", and a lone LF stays inside its line.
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
    // Only Rendermill.exe children are kept, with the name compared without regard to case.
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
    // The snapshot lists the threads of every process, so each entry is filtered by owner.
    if (entry.th32OwnerProcessID != processId) continue;
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    // Only threads that were actually suspended are kept, so Thaw resumes just those; Freeze
    // succeeds when at least one was suspended.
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

bool clStartedTunemill::Find(DWORD limitMs) {
  // PumpUntil repeats the check while dispatching messages, until it holds or the limit passes.
  tvtest::PumpUntil(
      [this] {
        window_ = FindWindowW(nullptr, L"Tunemill");
        return window_ && IsWindowVisible(window_);
      },
      limitMs);
  // A window that was found but never became visible still counts from here on.
  if (!window_) return false;
  GetWindowThreadProcessId(window_, &id_);
  // These rights are enough to wait on the process, read its exit code and end it.
  process_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id_);
  return process_ != nullptr;
}

std::wstring clStartedTunemill::Convert(DWORD limitMs) {
  if (!window_ || !tvtest::ClickButton(window_, tunemill::frmTunemill::kConvert)) return std::wstring();
  HWND summary = GetDlgItem(window_, tunemill::frmTunemill::kSummary);
  // The summary counts as arrived once its text is no longer empty.
  tvtest::PumpUntil([&] { return !tvtest::WindowText(summary).empty(); }, limitMs);
  return tvtest::WindowText(summary);
}

bool clStartedTunemill::Close(DWORD limitMs) {
  // Nothing was found, so there is nothing to close.
  if (!process_) return true;
  PostMessageW(window_, WM_CLOSE, 0, 0);
  // The message is posted, not sent, so this thread does not block. The result is true only if the
  // process ends within the limit.
  return WaitForSingleObject(process_, limitMs) == WAIT_OBJECT_0;
}

DWORD clStartedTunemill::ExitCode() const {
  // Gives 0xFFFFFFFF when there is no process handle; for a process still running,
  // GetExitCodeProcess reports STILL_ACTIVE.
  DWORD code = 0xFFFFFFFF;
  if (process_) GetExitCodeProcess(process_, &code);
  return code;
}

void clStartedTunemill::End() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
    // The engines are ended first, because they are found by their parent's id while Tunemill is
    // still alive.
    for (DWORD engine : ChildEngines(id_)) {
      HANDLE e = OpenProcess(PROCESS_TERMINATE, FALSE, engine);
      if (e) {
        TerminateProcess(e, 1);
        CloseHandle(e);
      }
    }
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  // The handle is always closed and cleared, so a second End does nothing.
  CloseHandle(process_);
  process_ = nullptr;
}

}  // namespace fetest
