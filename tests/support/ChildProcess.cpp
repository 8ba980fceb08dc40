/*
 * Starts a child process with redirected standard handles and watches it until it ends. The
 * constructor builds pipes or files for the child's input, output and error, starts the process,
 * closes the parent's copies of the child's ends, and starts reader threads and an optional feeder
 * thread. Finish polls the process every 20 ms, running the hooks, closing dialog boxes and
 * enforcing the safety limit, then joins the threads and gathers the output into a ChildResult.
 * Finish does its work once; later calls return the stored result, and the destructor ends and
 * finishes a child nobody waited for.
 */
#include "ChildProcess.h"

#include <thread>

#include "FileBytes.h"

namespace tvtest {

namespace {

// Drains one pipe on its own thread; `bytes` may only be read after Finish has joined the worker.
struct PipeReader {
  HANDLE read = nullptr;
  std::string bytes;
  std::thread worker;

  void Start() {
    // A null handle (output going to a file) starts no thread.
    if (!read) return;
    // The loop ends when ReadFile fails or returns nothing, which for a pipe happens once every
    // write end, the child's and any inherited copies, is closed.
    worker = std::thread([this] {
      char chunk[65536];
      DWORD got = 0;
      while (ReadFile(read, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    });
  }
  // Joining before closing keeps the handle valid while the worker may still be reading.
  void Finish() {
    if (worker.joinable()) worker.join();
    if (read) CloseHandle(read);
    read = nullptr;
  }
};

// Only the child's end is inherited.
bool MakePipe(HANDLE& read, HANDLE& write, bool childReads) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  if (!CreatePipe(&read, &write, &sa, 0)) return false;
  // childReads true means the child holds the read end (its standard input) and the write end
  // stays here; the flag is cleared on whichever end stays here.
  SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

// Treats both null and INVALID_HANDLE_VALUE as closed, since the pipes use the one and CreateFileW
// fails with the other; always leaves null.
void CloseIfOpen(HANDLE& handle) {
  if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

struct WindowSearch {
  DWORD processId;
  const std::wstring* className;
  HWND found;
};

// Returns TRUE to continue past windows of other processes, hidden ones and other classes, and
// FALSE to stop at the first match.
BOOL CALLBACK FindWindowOf(HWND window, LPARAM param) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  wchar_t cls[128] = {};
  GetClassNameW(window, cls, 128);
  if (!search->className->empty() && *search->className != cls) return TRUE;
  search->found = window;
  return FALSE;
}

// Appends the text of every Static child in enumeration order, with no separator between texts.
BOOL CALLBACK CollectStatic(HWND child, LPARAM param) {
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (_wcsicmp(cls, L"Static") == 0) {
    wchar_t text[1024] = {};
    GetWindowTextW(child, text, 1024);
    if (text[0]) *reinterpret_cast<std::wstring*>(param) += text;
  }
  return TRUE;
}

// A visible top-level window of the process with this class (any class when
// empty); null when none.
HWND FindProcessWindow(DWORD processId, const std::wstring& className) {
  // found starts null, so it stays null when no window matches.
  WindowSearch search = {processId, &className, nullptr};
  EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

// A box captioned "Error" with one static text "Failed" gives "Error|Failed"; a box without static
// text ends with the bar.
std::wstring DescribeMessageBox(HWND box) {
  wchar_t caption[256] = {};
  GetWindowTextW(box, caption, 256);
  std::wstring text;
  EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
  return std::wstring(caption) + L"|" + text;
}

// Lives on the heap behind state_, so the address the feeder thread captures stays the same for
// the object's whole life.
struct clChild::clState {
  ChildOptions options;
  ChildResult result;
  PipeReader out, err;
  HANDLE inWrite = nullptr;
  std::thread feeder;
  PROCESS_INFORMATION info = {};
  DWORD begun = 0;
  bool finished = false;
};

clChild::clChild(const ChildOptions& options) : state_(new clState) {
  clState& s = *state_;
  s.options = options;
  HANDLE outWrite = nullptr, errWrite = nullptr, input = nullptr;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // Without capture, startup gets no STARTF_USESTDHANDLES and the child uses the test's own
  // handles.
  if (options.capture) {
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    if (!options.outputFile.empty()) {
      // Output and error share one file: the error handle is an inheritable duplicate of this
      // handle.
      outWrite = CreateFileW(options.outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             CREATE_ALWAYS, 0, nullptr);
      // An early return leaves result.started false, so Finish only collects empty output.
      if (outWrite == INVALID_HANDLE_VALUE) return;
      if (!DuplicateHandle(GetCurrentProcess(), outWrite, GetCurrentProcess(), &errWrite, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        CloseIfOpen(outWrite);
        return;
      }
    } else if (!MakePipe(s.out.read, outWrite, false) || !MakePipe(s.err.read, errWrite, false)) {
      return;
    }
    if (options.inputPipe) {
      if (!MakePipe(input, s.inWrite, true)) return;
    } else {
      // NUL gives the child an input that is at its end from the start.
      input = CreateFileW(options.inputFile.empty() ? L"NUL" : options.inputFile.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    }
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    // The pipe or file is still made, and the parent's copy is closed below, so the output reader
    // just sees an empty stream.
    startup.hStdOutput = options.invalidStandardOutput ? INVALID_HANDLE_VALUE : outWrite;
    startup.hStdError = errWrite;
  }
  // Program C:\a b\x.exe with arguments -q gives "C:\a b\x.exe" -q; the quotes keep a path with
  // spaces whole.
  std::wstring command = L"\"" + options.program + L"\"" + (options.arguments.empty() ? L"" : L" " + options.arguments);
  // CreateProcessW may write into its command line, so it gets a writable, zero-terminated copy.
  std::vector<wchar_t> buffer(command.begin(), command.end());
  buffer.push_back(0);
  const BOOL inherit = options.capture || options.inheritHandles;
  // The safety limit and elapsedMs both count from just before the start.
  s.begun = GetTickCount();
  s.result.started = CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, inherit, options.creationFlags, nullptr,
                                    options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(), &startup,
                                    &s.info) != FALSE;
  if (!s.result.started) s.result.startError = GetLastError();
  // Closing the parent's copies of the child's ends lets the readers see the end of output once
  // the child and its inheritors close theirs.
  CloseIfOpen(outWrite);
  CloseIfOpen(errWrite);
  CloseIfOpen(input);
  s.out.Start();
  s.err.Start();
  // The feeder takes sole ownership of the write end; inWrite is cleared so Finish never closes it
  // under the thread.
  if (options.inputPipe && s.inWrite) {
    clState* state = &s;
    HANDLE write = s.inWrite;
    s.inWrite = nullptr;
    s.feeder = std::thread([state, write] {
      for (const std::string& piece : state->options.inputPieces) {
        DWORD written = 0;
        // Empty pieces write nothing but still get the pause; a failed write, for example once the
        // child closed its input, stops the feeding.
        if (!piece.empty() && !WriteFile(write, piece.data(), DWORD(piece.size()), &written, nullptr)) break;
        if (state->options.pauseBetweenPiecesMs) Sleep(state->options.pauseBetweenPiecesMs);
      }
      CloseHandle(write);  // the end of the stream
    });
  }
}

clChild::~clChild() {
  if (!state_->finished) {
    // Ended with exit code 0xDEAD before Finish waits and collects.
    if (state_->info.hProcess) TerminateProcess(state_->info.hProcess, 0xDEAD);
    Finish();
  }
}

bool clChild::Started() const { return state_->result.started; }
DWORD clChild::Id() const { return state_->info.dwProcessId; }
HANDLE clChild::Process() const { return state_->info.hProcess; }
bool clChild::Running() const {
  // A zero-timeout wait: true only while the process object is unsignalled, false once Finish has
  // closed the handle.
  return state_->info.hProcess && WaitForSingleObject(state_->info.hProcess, 0) == WAIT_TIMEOUT;
}

ChildResult clChild::Finish() {
  clState& s = *state_;
  if (s.finished) return s.result;
  s.finished = true;
  if (s.result.started) {
    // whileRunning is called only until it first returns true.
    bool watching = static_cast<bool>(s.options.whileRunning);
    for (;;) {
      // The 20 ms wait sets the period of the hooks, the box check and the limit check; sample
      // also runs on the turn the end is seen.
      const bool ended = WaitForSingleObject(s.info.hProcess, 20) == WAIT_OBJECT_0;
      if (s.options.sample) s.options.sample(s.info.hProcess);
      if (ended) {
        s.result.finished = true;
        break;
      }
      if (watching && s.options.whileRunning()) watching = false;
      if (s.options.closeMessageBoxes) {
        // #32770 is the dialog window class message boxes use; at most one box is read and closed
        // per turn.
        if (HWND box = FindProcessWindow(s.info.dwProcessId, L"#32770")) {
          s.result.boxes.push_back(DescribeMessageBox(box));
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          Sleep(200);  // let the box go before looking again
        }
      }
      // Unsigned subtraction keeps the elapsed time right across the tick counter's wraparound; on
      // this path result.finished stays false.
      if (GetTickCount() - s.begun > s.options.safetyLimitMs) {
        TerminateProcess(s.info.hProcess, 0xDEAD);
        WaitForSingleObject(s.info.hProcess, 5000);
        break;
      }
    }
    s.result.elapsedMs = GetTickCount() - s.begun;
    // After an end at the limit this reads 0xDEAD, or STILL_ACTIVE if the 5 s wait ran out.
    GetExitCodeProcess(s.info.hProcess, &s.result.exitCode);
    CloseHandle(s.info.hThread);
    CloseHandle(s.info.hProcess);
    s.info.hProcess = nullptr;
  }
  if (s.feeder.joinable()) s.feeder.join();
  CloseIfOpen(s.inWrite);
  s.out.Finish();
  s.err.Finish();
  // With outputFile, output and error both come from the file, so err stays empty.
  s.result.out = s.options.outputFile.empty() ? s.out.bytes : ReadFileBytes(s.options.outputFile);
  s.result.err = s.err.bytes;
  return s.result;
}

// Finish runs before the destructor, which then finds the child finished and ends nothing.
ChildResult RunChild(const ChildOptions& options) {
  clChild child(options);
  return child.Finish();
}

}  // namespace tvtest
