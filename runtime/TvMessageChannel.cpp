#include "TvMessageChannel.h"

#include <atomic>
#include <string>
#include <vector>

#include "TvSync.h"
#include "TvThread.h"

// Why a drain thread: in the engine, the channel's writers (its own code and
// its plug-ins) run on the same thread as its reader, and a pipe whose buffer
// is full makes WriteFile wait until someone reads. So a created channel's
// read end is an overlapped named pipe that a small thread watches: it waits
// in a read of zero bytes, which completes as soon as the pipe holds text
// without taking any of it, then moves what the pipe holds into memory and
// waits again. Writers never wait for more than that, whatever they write
// between two reads.
//
// Because the waiting read takes nothing, everything written before a call
// of Take is either collected already or still in the pipe: Take asks the
// pipe once how much it holds and reads just that. The engine takes the text
// before every audio block, and when nothing was written that costs one
// question to the system and no thread switch. All reading happens under one
// critical section (taking it when nobody else holds it costs no system call).
class clDrainLock {
 public:
  clDrainLock() { InitializeCriticalSection(&section_); }
  ~clDrainLock() { DeleteCriticalSection(&section_); }
  clDrainLock(const clDrainLock&) = delete;
  clDrainLock& operator=(const clDrainLock&) = delete;
  void Lock() { EnterCriticalSection(&section_); }
  void Unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

class clDrainHold {
 public:
  explicit clDrainHold(clDrainLock& lock) : lock_(lock) { lock_.Lock(); }
  ~clDrainHold() { lock_.Unlock(); }
  clDrainHold(const clDrainHold&) = delete;
  clDrainHold& operator=(const clDrainHold&) = delete;

 private:
  clDrainLock& lock_;
};

class clChannelDrain {
 public:
  explicit clChannelDrain(HANDLE readEnd) : read_(readEnd), chunk_(kChunkBytes) {
    watchEvent_.Create();
    readEvent_.Create();
  }

  ~clChannelDrain() {
    thread_.Stop(true);
    CancelWatch();  // the system must be done with the watch record before it goes
  }

  bool Start() { return thread_.Start(&clChannelDrain::Run, this); }

  std::string Take(bool* broken) {
    clDrainHold hold(lock_);
    // Reading just what the pipe holds at this moment keeps a writer on
    // another thread that never pauses from holding the caller here forever.
    DrainOnce();
    std::string bytes;
    bytes.swap(collected_);
    if (broken) *broken = broken_;
    return bytes;
  }

 private:
  static constexpr DWORD kChunkBytes = 64 * 1024;

  static DWORD Run(HANDLE stopEvent, void* argument) {
    clChannelDrain* self = static_cast<clChannelDrain*>(argument);
    HANDLE waits[2] = {stopEvent, self->watchEvent_.Handle()};
    for (;;) {
      if (!self->Watch()) {
        // The pipe says at once that it holds text (or has broken): take it.
        clDrainHold hold(self->lock_);
        const size_t before = self->collected_.size();
        self->DrainOnce();
        if (self->broken_) break;
        // A system whose zero-byte reads never wait would keep this thread
        // spinning: it stops, and Take alone empties the pipe from then on.
        if (self->collected_.size() == before) break;
        continue;
      }
      if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
      self->FinishWatch();
      clDrainHold hold(self->lock_);
      self->DrainOnce();
      if (self->broken_) break;
    }
    return 0;
  }

  // Starts the zero-byte read that completes once the pipe holds text. True
  // while it is pending; false when it completed at once or failed.
  bool Watch() {
    watch_ = OVERLAPPED();
    watch_.hEvent = watchEvent_.Handle();
    DWORD got = 0;
    if (ReadFile(read_, noBytes_, 0, &got, &watch_)) return false;
    if (GetLastError() == ERROR_IO_PENDING) {
      watching_ = true;
      return true;
    }
    return false;  // broken: the drain finds out and says so
  }

  void FinishWatch() {
    if (!watching_) return;
    DWORD got = 0;
    GetOverlappedResult(read_, &watch_, &got, TRUE);
    watching_ = false;
  }

  void CancelWatch() {
    if (!watching_) return;
    CancelIoEx(read_, &watch_);
    FinishWatch();
  }

  // Under the lock: moves what the pipe holds at this moment into memory.
  void DrainOnce() {
    if (broken_) return;
    DWORD owed = 0;
    if (!PeekNamedPipe(read_, nullptr, 0, nullptr, &owed, nullptr)) {
      broken_ = true;  // every writer has closed its end and nothing is left, or the pipe is gone
      return;
    }
    if (owed == 0) return;
    while (owed > 0) {
      const size_t before = collected_.size();
      if (!ReadNow(owed)) return;
      const size_t got = collected_.size() - before;
      if (got == 0) return;
      owed = got >= owed ? 0 : owed - static_cast<DWORD>(got);
    }
    // Asked once more only to learn whether every writer has gone.
    DWORD more = 0;
    if (!PeekNamedPipe(read_, nullptr, 0, nullptr, &more, nullptr)) broken_ = true;
  }

  // Under the lock: reads up to `bytes` that the pipe holds.
  bool ReadNow(DWORD bytes) {
    if (bytes > kChunkBytes) bytes = kChunkBytes;
    OVERLAPPED overlapped = OVERLAPPED();
    overlapped.hEvent = readEvent_.Handle();
    DWORD got = 0;
    if (!ReadFile(read_, chunk_.data(), bytes, &got, &overlapped)) {
      // The bytes are there, so a read that went pending completes at once.
      if (GetLastError() != ERROR_IO_PENDING || !GetOverlappedResult(read_, &overlapped, &got, TRUE)) {
        broken_ = true;
        return false;
      }
    }
    collected_.append(chunk_.data(), got);
    return true;
  }

  HANDLE read_;
  clDrainLock lock_;
  clEvent watchEvent_;
  clEvent readEvent_;
  clThread thread_;
  OVERLAPPED watch_ = OVERLAPPED();
  char noBytes_[1] = {};
  bool watching_ = false;  // only the drain thread (and the destructor after it) touch the watch
  std::vector<char> chunk_;
  std::string collected_;
  bool broken_ = false;
};

namespace {

std::atomic<unsigned long> g_pipeCounter{0};

// An anonymous-style pipe whose read end allows overlapped reads (CreatePipe
// cannot make one). Only the write end is made inheritable: a child writes
// into the channel but has no business reading from it.
bool CreateChannelPipe(bool inheritable, HANDLE* readEnd, HANDLE* writeEnd) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::wstring name = L"\\\\.\\pipe\\TvChannel-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++g_pipeCounter) + L"-" + std::to_wstring(GetTickCount());
    HANDLE read = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 64 * 1024, 64 * 1024, 0, nullptr);
    if (read == INVALID_HANDLE_VALUE) continue;
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, inheritable ? TRUE : FALSE};
    HANDLE write = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &sa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (write == INVALID_HANDLE_VALUE) {
      CloseHandle(read);
      continue;
    }
    *readEnd = read;
    *writeEnd = write;
    return true;
  }
  return false;
}

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// An attached read end: standard input may be a pipe, a file or a console.
std::string ReadAttached(HANDLE read, bool wait, bool* broken) {
  const DWORD kLargestRead = 2000000;
  std::string bytes;
  if (GetFileType(read) == FILE_TYPE_DISK) {
    // A file given as standard input cannot be asked how much it holds, but
    // reading it never waits for a writer: read the next part, and report
    // its end as a closed channel.
    bytes.resize(kLargestRead);
    DWORD got = 0;
    if (!ReadFile(read, &bytes[0], kLargestRead, &got, nullptr) || got == 0) *broken = true;
    bytes.resize(got);
    return bytes;
  }
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr)) {
      *broken = true;
      break;
    }
    if (available == 0) {
      if (wait && bytes.empty()) {
        // Nothing yet: wait once for whatever comes next.
        bytes.resize(kLargestRead);
        DWORD got = 0;
        if (!ReadFile(read, &bytes[0], kLargestRead, &got, nullptr)) *broken = true;
        bytes.resize(got);
      }
      break;
    }
    size_t old = bytes.size();
    bytes.resize(old + available);
    DWORD got = 0;
    if (!ReadFile(read, &bytes[old], available, &got, nullptr)) {
      bytes.resize(old);
      *broken = true;
      break;
    }
    bytes.resize(old + got);
  }
  return bytes;
}

}  // namespace

clMessageChannel::clMessageChannel() = default;
clMessageChannel::~clMessageChannel() { Close(); }

bool clMessageChannel::Create(bool inheritable) {
  Close();
  HANDLE read = nullptr, write = nullptr;
  if (!CreateChannelPipe(inheritable, &read, &write)) return false;
  read_ = read;
  write_ = write;
  ownsHandles_ = true;
  drain_.reset(new clChannelDrain(read_));
  if (!drain_->Start()) {
    Close();
    return false;
  }
  return true;
}

void clMessageChannel::Attach(HANDLE readEnd, HANDLE writeEnd, bool takeOwnership) {
  Close();
  read_ = Usable(readEnd) ? readEnd : nullptr;
  write_ = Usable(writeEnd) ? writeEnd : nullptr;
  ownsHandles_ = takeOwnership;
}

std::string clMessageChannel::ReadAvailable(bool wait, bool* broken) {
  bool brokenHere = false;
  std::string bytes;
  if (drain_)
    bytes = drain_->Take(&brokenHere);
  else if (read_)
    bytes = ReadAttached(read_, wait, &brokenHere);
  else
    brokenHere = true;  // nothing to read from
  if (broken) *broken = brokenHere;
  return bytes;
}

HANDLE clMessageChannel::WriteHandle() const { return write_; }
HANDLE clMessageChannel::ReadHandle() const { return read_; }

void clMessageChannel::CloseWriteEnd() {
  if (write_ && ownsHandles_) CloseHandle(write_);
  write_ = nullptr;
}

void clMessageChannel::Close() {
  drain_.reset();  // stops the thread before its read end goes
  if (ownsHandles_) {
    if (read_) CloseHandle(read_);
    if (write_) CloseHandle(write_);
  }
  read_ = write_ = nullptr;
  ownsHandles_ = false;
}
