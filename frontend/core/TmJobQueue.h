// The batch: one job per listed file, its destination, its state and what
// came back from its engine; the rule for which job starts next; the texts
// of the end.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TmDestination.h"
#include "TmProgress.h"

namespace tunemill {

enum class JobState {
  Waiting,   // not started yet
  Skipped,   // never started: the destination rule said so
  Running,   // its engine runs (also while it is being stopped)
  Done,      // converted
  Failed,    // its engine reported errors, or was frozen and ended
  Stopped    // Stop came first: never started, or its engine was told to quit
};

const wchar_t* JobStateText(JobState state);

struct Job {
  std::wstring source;
  std::wstring destination;
  bool replaces = false;           // the destination existed before this job
  std::wstring engineTemporary;    // the engine's temporary output beside a replaced destination, once started
  JobState state = JobState::Waiting;
  int percent = 0;                 // the last "PCDone" percent
  uint64_t bytes = 0;              // the engine's byte counter
  double weight = 0;               // the source's size, for the overall progress
  std::wstring action;             // the engine's last action text
  std::vector<std::wstring> errors;  // error lines as shown
  std::wstring note;               // why it was skipped, or how it ended when no error line says
};

struct BatchChoice {
  std::wstring folder;  // empty: beside each source
  std::wstring extension;
  ExistsPolicy policy = ExistsPolicy::NewName;
};

// One job per source, with destinations decided in list order: a name given
// to an earlier job, or any source of the batch, is never given again.
// `exists` tells whether a file is on disk; `size` its size (the weight).
std::vector<Job> PlanJobs(const std::vector<std::wstring>& sources, const BatchChoice& choice,
                          const std::function<bool(const std::wstring&)>& exists,
                          const std::function<uint64_t(const std::wstring&)>& size);

struct JobCounts {
  int waiting = 0, running = 0, done = 0, failed = 0, skipped = 0, stopped = 0;
  int total() const { return waiting + running + done + failed + skipped + stopped; }
  int ended() const { return done + failed + skipped + stopped; }
};

class clJobQueue {
 public:
  clJobQueue() = default;
  explicit clJobQueue(std::vector<Job> jobs) : jobs_(std::move(jobs)) {}
  virtual ~clJobQueue() = default;

  std::vector<Job>& Jobs() { return jobs_; }
  const std::vector<Job>& Jobs() const { return jobs_; }

  // The next waiting job to start while fewer than `maxRunning` run; -1 when
  // none may start now (all busy, none waiting, or stopping).
  virtual int NextToStart(int maxRunning) const;
  // Stop: waiting jobs become Stopped; the running ones are the caller's to end.
  virtual void RequestStop();
  virtual bool Stopping() const { return stopping_; }
  virtual bool AllEnded() const;
  virtual JobCounts Counts() const;
  // The batch in audio bytes (total and done, estimated), and its fraction done.
  virtual BatchEstimate Estimate() const;
  virtual double Fraction() const { return Estimate().Fraction(); }

 private:
  std::vector<Job> jobs_;
  bool stopping_ = false;
};

// "20 files: 18 converted, 1 failed, 1 skipped."
std::wstring SummaryText(const JobCounts& counts);
// Every failed job: its source, then each of its error lines indented, CR LF
// line ends; "" when none failed.
std::wstring FailuresText(const std::vector<Job>& jobs);
// One line per ended job for the headless run: "OK      <source> -> <destination>",
// "FAILED  <source>: <first error>", "SKIPPED <source>: <reason>", "STOPPED <source>".
std::wstring JobLine(const Job& job);
// The first error line, or the note.
std::wstring JobMessage(const Job& job);

}  // namespace tunemill
