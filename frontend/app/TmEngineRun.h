// One Rendermill process converting one file: its command file, error file,
// quit and watchdog events, byte counter and standard output pipe, and the
// way it is ended when it freezes or is told to stop.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TmCommandText.h"
#include "TmEngineOutput.h"
#include "TmFreezeWatch.h"
#include "TvSharedMemory.h"
#include "TvSync.h"

namespace tunemill {

enum class EngineOutcome {
  Running,
  Finished,        // ended by itself; its error lines tell success or failure
  Frozen,          // watchdog silent: ended by the front end
  Stalled,         // no sign of work: ended by the front end
  NotStarted       // the process could not be started
};

class clEngineRun {
 public:
  clEngineRun() = default;
  virtual ~clEngineRun();  // ends a process still running and removes its files
  clEngineRun(const clEngineRun&) = delete;
  clEngineRun& operator=(const clEngineRun&) = delete;

  // Creates the objects, writes the command file and starts `engine` with
  // -tvcmd. The object names and the error file are filled in here.
  virtual bool Start(const std::wstring& engine, EngineRequest request, int job, uint64_t nowMs);

  // Reads what the engine sent, tests the watchdog and the freeze limits,
  // sends quit and ends the process as they require. True once the process
  // has ended and all it said has been collected.
  virtual bool Poll(uint64_t nowMs, const FreezeLimits& limits);

  // Sets the quit event (Stop); a process that ignores it is ended after
  // the grace time by Poll.
  virtual void Quit(uint64_t nowMs);
  virtual bool QuitSent() const { return stop_.QuitWasSent(); }

  virtual EngineOutcome Outcome() const { return outcome_; }
  virtual int Percent() const { return percent_; }
  virtual uint64_t Bytes() const { return bytes_; }
  virtual const std::wstring& Action() const { return action_; }
  // Error lines (from the error file once the engine has ended), as shown.
  virtual const std::vector<std::wstring>& Errors() const { return errors_; }
  virtual bool Killed() const { return killed_; }
  virtual DWORD ProcessId() const { return processId_; }
  virtual const std::wstring& StartError() const { return startError_; }

 private:
  void ReadOutput(uint64_t nowMs);
  uint64_t ReadCounter() const;
  void Collect();
  void Kill();
  void CloseProcess();

  EngineRequest request_;
  std::wstring commandFile_;
  clEvent quit_;
  clEvent watchdog_;
  clSharedMemory counter_;
  HANDLE process_ = nullptr;
  HANDLE output_ = nullptr;  // read end of the standard output pipe
  DWORD processId_ = 0;
  clEngineLineReader lines_;
  clFreezeWatch freeze_;
  clStopSequence stop_;
  EngineOutcome outcome_ = EngineOutcome::NotStarted;
  EngineOutcome endedAs_ = EngineOutcome::Finished;  // what a kill is reported as
  bool killed_ = false;
  bool abandoned_ = false;  // ended by us, yet still there after the wait
  int percent_ = 0;
  uint64_t bytes_ = 0;
  std::wstring action_;
  std::vector<std::wstring> errors_;
  std::wstring startError_;
};

}  // namespace tunemill
