/*
 * Runs one Rendermill process. Start creates the named quit and watchdog events and the 8-byte
 * shared byte counter, writes a command file and starts the engine with its standard output on a
 * pipe. Poll, called again and again, reads the watchdog, the counter and the output lines and
 * feeds them to the freeze watch. It ends a frozen or stalled process through the quit event and
 * then, after the grace time, a kill. Once the process is gone, Poll collects the error file and
 * sets the outcome. The destructor kills a process still running and removes both temporary files.
 */
#include "TmEngineRun.h"

#include "TmFiles.h"
#include "TvCodePage.h"
#include "TvTempFile.h"

namespace tunemill {

namespace {

// The handle is inheritable so it can be given to the child as its standard input or error.
HANDLE OpenNul(DWORD access) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

clEngineRun::~clEngineRun() {
  // Kill waits up to five seconds for the process to go before CloseProcess drops the handles.
  if (process_ && outcome_ == EngineOutcome::Running) Kill();
  CloseProcess();
  if (!commandFile_.empty()) RemoveFile(commandFile_);
  if (!request_.errorFile.empty()) RemoveFile(request_.errorFile);
}

bool clEngineRun::Start(const std::wstring& engine, EngineRequest request, int job, uint64_t nowMs) {
  request_ = std::move(request);
  // The names are built from this process's id and the job number.
  const EngineObjectNames names = ObjectNamesFor(GetCurrentProcessId(), job);
  request_.quitEvent = names.quitEvent;
  request_.watchdogEvent = names.watchdogEvent;
  request_.byteCounter = names.byteCounter;
  // Each failed return below leaves the outcome NotStarted, with startError_ saying which step
  // failed.
  outcome_ = EngineOutcome::NotStarted;

  if (!quit_.Create(tv::WideToAnsi(names.quitEvent)) || !watchdog_.Create(tv::WideToAnsi(names.watchdogEvent)) ||
      !counter_.Open(tv::WideToAnsi(names.byteCounter), 8)) {
    startError_ = L"Error: Tunemill could not create the objects it shares with Rendermill.";
    return false;
  }
  // Both events start unsignalled, so a quit or watchdog signal left from before does not count
  // for this run.
  quit_.Reset();
  watchdog_.Reset();
  // Not through the mutex either (see ReadCounter); nobody writes it yet.
  *static_cast<volatile uint64_t*>(counter_.View()) = 0;

  bool created = false;
  request_.errorFile = tv::MakeTempFile(L"TME", std::wstring(), &created);
  // Without an error file the run still goes on, and Collect then has nothing to read. The name
  // must be settled before CommandFileBytes, which writes the request into the command file.
  if (!created) request_.errorFile.clear();
  commandFile_ = tv::MakeTempFile(L"TMC", std::wstring(), &created);
  if (!created || !WriteWholeFile(commandFile_, CommandFileBytes(request_))) {
    startError_ = L"Error: Tunemill could not write the command file for Rendermill.";
    return false;
  }

  SECURITY_ATTRIBUTES pipeAttributes = {sizeof(pipeAttributes), nullptr, FALSE};
  HANDLE writeEnd = nullptr;
  // Neither end is inheritable at creation, so no other child started with inherited handles
  // receives this pipe.
  if (!CreatePipe(&output_, &writeEnd, &pipeAttributes, 1 << 16)) {
    output_ = nullptr;
    startError_ = L"Error: Tunemill could not create a pipe for Rendermill.";
    return false;
  }
  // Only this child may inherit the write end: it is made inheritable for the
  // start alone, and engines are started one at a time.
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  HANDLE input = OpenNul(GENERIC_READ);
  HANDLE errors = OpenNul(GENERIC_WRITE);

  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = writeEnd;
  startup.hStdError = errors;
  // The engine path is quoted again as the first argument, so paths with spaces survive the
  // command line.
  std::wstring commandLine = L"\"" + engine + L"\" -tvcmd=\"" + commandFile_ + L"\"";
  std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back(L'\0');
  PROCESS_INFORMATION info = {};
  const BOOL started = CreateProcessW(engine.c_str(), buffer.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, nullptr, &startup, &info);
  const DWORD startFailure = started ? 0 : GetLastError();
  // After this, only the child holds the write end. The front end reads only through output_,
  // which stays open even on a failed start until CloseProcess runs.
  CloseHandle(writeEnd);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
  if (!started) {
    startError_ = L"Error: Rendermill could not be started ('" + engine + L"', system error " +
                  std::to_wstring(startFailure) + L").";
    return false;
  }
  // The thread handle is not needed, only the process handle for waiting and killing.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  outcome_ = EngineOutcome::Running;
  freeze_.Start(nowMs);
  return true;
}

// Drains the pipe without blocking: PeekNamedPipe gives the bytes available and ReadFile asks for
// only that many, so a silent engine never holds up the poll. Any bytes count as work for the
// freeze watch. Complete lines are then parsed, and the percent only rises; for example, 40 after
// 55 keeps 55.
void clEngineRun::ReadOutput(uint64_t nowMs) {
  if (!output_) return;
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr) || available == 0) break;
    std::string bytes(available, '\0');
    DWORD got = 0;
    if (!ReadFile(output_, &bytes[0], available, &got, nullptr) || got == 0) break;
    bytes.resize(got);
    lines_.Add(bytes);
    freeze_.WorkSeen(nowMs);
  }
  for (const std::wstring& text : lines_.TakeLines()) {
    const EngineLine line = ParseEngineLine(text);
    if (line.kind == EngineLineKind::PercentDone && line.percent > percent_) percent_ = line.percent;
    if (line.kind == EngineLineKind::Action) action_ = line.text;
  }
}

// The signs of work are gathered first, so a process that just ended still has its last counter
// and output taken before the exit test.
bool clEngineRun::Poll(uint64_t nowMs, const FreezeLimits& limits) {
  if (outcome_ != EngineOutcome::Running) return true;
  if (watchdog_.IsSignalled()) {
    watchdog_.Reset();
    freeze_.WatchdogSeen(nowMs);
  }
  const uint64_t bytes = ReadCounter();
  if (bytes != bytes_) {
    bytes_ = bytes;
    freeze_.WorkSeen(nowMs);
  }
  ReadOutput(nowMs);

  // A process ended by us that still does not go (its threads held by a
  // debugger, or suspended under some loaders) is given up rather than
  // holding the batch.
  if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0 || abandoned_) {
    // The output is read once more, and TakeRest also yields a last line without an ending, so a
    // closing percent is not lost.
    ReadOutput(nowMs);
    for (const std::wstring& text : lines_.TakeRest()) {
      const EngineLine line = ParseEngineLine(text);
      if (line.kind == EngineLineKind::PercentDone && line.percent > percent_) percent_ = line.percent;
    }
    Collect();
    // endedAs_ stays Finished unless a freeze verdict set it. So a process that ended by itself,
    // or one ended after Quit from Stop, is reported as Finished.
    outcome_ = endedAs_;
    CloseProcess();
    return true;
  }

  // Once quit was sent, no new verdict is taken; only the grace time is checked, and the process
  // is killed after it.
  if (stop_.QuitWasSent()) {
    if (stop_.GraceOver(nowMs, limits)) Kill();
    return false;
  }
  switch (freeze_.Verdict(nowMs, limits)) {
    case FreezeVerdict::WatchdogSilent:
      endedAs_ = EngineOutcome::Frozen;
      Quit(nowMs);
      break;
    case FreezeVerdict::Stalled:
      endedAs_ = EngineOutcome::Stalled;
      Quit(nowMs);
      break;
    case FreezeVerdict::Alive:
      break;
  }
  return false;
}

uint64_t clEngineRun::ReadCounter() const {
  // Never through the counter's mutex: an engine frozen while it holds it
  // would freeze the front end too. The value is read until two reads agree,
  // so half of an update (32-bit builds) is never taken for a total.
  const volatile uint64_t* value = static_cast<const volatile uint64_t*>(counter_.View());
  // Without a mapped view, the last value read is kept.
  if (!value) return bytes_;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const uint64_t first = *value;
    const uint64_t second = *value;
    if (first == second) return first;
  }
  // After 100 pairs that never agree, the last value is kept rather than a torn one.
  return bytes_;
}

void clEngineRun::Quit(uint64_t nowMs) {
  // Calls on a process that is not running are ignored. stop_ records the time from which the
  // grace period is measured.
  if (outcome_ != EngineOutcome::Running) return;
  quit_.Set();
  stop_.QuitSent(nowMs);
}

void clEngineRun::Kill() {
  if (!process_) return;
  // Marked killed before the attempt, so Killed reports true even if the process has to be
  // abandoned.
  killed_ = true;
  TerminateProcess(process_, 1);
  if (WaitForSingleObject(process_, 5000) != WAIT_OBJECT_0) abandoned_ = true;
}

void clEngineRun::Collect() {
  std::string bytes;
  if (!request_.errorFile.empty() && ReadWholeFile(request_.errorFile, bytes)) {
    for (const std::wstring& line : ErrorFileLines(bytes)) errors_.push_back(ErrorDisplayText(line));
  }
}

// The handles are set to null, so the call in the destructor after Poll has already closed them
// does nothing.
void clEngineRun::CloseProcess() {
  if (process_) CloseHandle(process_);
  process_ = nullptr;
  if (output_) CloseHandle(output_);
  output_ = nullptr;
}

}  // namespace tunemill
