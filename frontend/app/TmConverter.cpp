/*
 * Runs a batch of jobs through Rendermill processes. Begin installs the jobs and settings, and
 * each later Poll polls every running clEngineRun, hands ended ones to EndJob and starts queued
 * jobs up to the engine count. runs_ has one slot per job, filled only while that job's engine
 * runs. bytesBefore_ sums the bytes of ended runs for the speed sample. Stop asks the queue and
 * every running engine to quit; the destructor does the same, waits, and then ends whatever still
 * runs.
 */
#include "TmConverter.h"

#include <windows.h>

#include "TmFiles.h"
#include "TvFileSystem.h"
#include "TvTemporaryDestination.h"

namespace tunemill {

clConverter::~clConverter() {
  if (!begun_) return;
  Stop();
  // Give the engines their grace time to quit by themselves, then end them.
  const uint64_t limit = Now() + settings_.limits.graceMs + 2000;
  while (!Poll() && Now() < limit) Sleep(50);
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i]) EndJob(int(i));
  }
}

// A set `clock` replaces the system tick count.
uint64_t clConverter::Now() const { return clock ? clock() : GetTickCount64(); }

void clConverter::Begin(std::vector<Job> jobs, const ConverterSettings& settings) {
  queue_ = clJobQueue(std::move(jobs));
  settings_ = settings;
  runs_.clear();
  runs_.resize(queue_.Jobs().size());
  begun_ = true;
  bytesBefore_ = 0;
  speed_.Reset();
  for (size_t i = 0; i < queue_.Jobs().size(); ++i) {
    // Skipped jobs are reported here, since no engine will ever end them.
    if (queue_.Jobs()[i].state == JobState::Skipped && onJobEnded) onJobEnded(int(i));
  }
}

void clConverter::StartJob(int index, uint64_t now) {
  Job& job = queue_.Jobs()[size_t(index)];
  job.state = JobState::Running;
  // The name the engine is about to choose: the first one no file has, so a
  // file of the user's that looks like a temporary output is never removed.
  if (job.replaces)
    job.engineTemporary = tv::UnusedTemporaryDestinationPath(job.destination, [](const std::wstring& path) {
      return tv::FileExists(path);
    });
  EngineRequest request;
  request.source = job.source;
  request.destination = job.destination;
  request.codec = settings_.codec;
  request.codecOptions = settings_.codecOptions;
  // Batch ids count from 1, job indexes from 0.
  request.batchId = index + 1;
  runs_[size_t(index)].reset(new clEngineRun());
  // A failed start goes straight to EndJob, which reads the run's outcome and start error.
  if (!runs_[size_t(index)]->Start(settings_.engine, request, index, now)) EndJob(index);
}

void clConverter::EndJob(int index) {
  Job& job = queue_.Jobs()[size_t(index)];
  std::unique_ptr<clEngineRun> run = std::move(runs_[size_t(index)]);
  // A job whose run has already ended finds an empty slot and stays as it is.
  if (!run) return;
  job.percent = run->Percent();
  job.bytes = run->Bytes();
  // Ended runs add their bytes here once; Poll adds only the running ones on top.
  bytesBefore_ += run->Bytes();
  job.errors = run->Errors();
  switch (run->Outcome()) {
    case EngineOutcome::NotStarted:
      job.state = JobState::Failed;
      job.errors.push_back(run->StartError());
      break;
    case EngineOutcome::Frozen:
      job.state = JobState::Failed;
      job.errors.push_back(L"Error: Rendermill stopped responding (its watchdog was silent) and was ended.");
      break;
    case EngineOutcome::Stalled:
      job.state = JobState::Failed;
      job.errors.push_back(L"Error: Rendermill made no progress for too long and was ended.");
      break;
    case EngineOutcome::Running:
    case EngineOutcome::Finished:
      if (run->QuitSent()) {
        // Told to stop: whatever it says, a run that did not end cleanly is a stop.
        job.state = (job.errors.empty() && !run->Killed()) ? JobState::Done : JobState::Stopped;
        if (job.state == JobState::Stopped) {
          job.errors.clear();
          job.note = L"Stopped before the end.";
        }
      } else if (run->Killed()) {
        job.state = JobState::Failed;
        job.errors.push_back(L"Error: Rendermill was ended.");
      } else if (!job.errors.empty()) {
        job.state = JobState::Failed;
      } else if (!PathIsFile(job.destination)) {
        job.state = JobState::Failed;
        job.errors.push_back(L"Error: Rendermill ended without error but wrote no '" + job.destination + L"'.");
      } else {
        job.state = JobState::Done;
        job.percent = 100;
      }
      break;
  }
  run.reset();  // the engine's files go before the destination is looked at
  if (job.state != JobState::Done) {
    // Nothing half-written stays: a new destination goes, a replaced one
    // keeps its old file and loses the engine's temporary output.
    if (job.replaces) {
      // Uses the name computed in StartJob, which is empty when no name was free.
      if (!job.engineTemporary.empty()) RemoveFile(job.engineTemporary);
    } else if (!job.destination.empty())
      RemoveFile(job.destination);
  }
  if (onJobEnded) onJobEnded(index);
}

bool clConverter::Poll() {
  if (!begun_) return true;
  const uint64_t now = Now();
  uint64_t bytes = bytesBefore_;
  for (size_t i = 0; i < runs_.size(); ++i) {
    clEngineRun* run = runs_[i].get();
    if (!run) continue;
    const bool ended = run->Poll(now, settings_.limits);
    Job& job = queue_.Jobs()[i];
    job.percent = run->Percent();
    job.bytes = run->Bytes();
    job.action = run->Action();
    if (ended) {
      EndJob(int(i));
    } else {
      bytes += run->Bytes();
    }
  }
  // NextToStart is asked again after each start until it returns a negative index, so one Poll
  // fills every free engine place.
  for (;;) {
    const int next = queue_.NextToStart(settings_.engines);
    if (next < 0) break;
    StartJob(next, now);
  }
  speed_.Sample(now, double(bytes));
  return queue_.AllEnded();
}

void clConverter::Stop() {
  if (!begun_) return;
  queue_.RequestStop();
  const uint64_t now = Now();
  for (auto& run : runs_) {
    if (run) run->Quit(now);
  }
}

double clConverter::SecondsLeft() const {
  const BatchEstimate estimate = queue_.Estimate();
  // The remaining estimated work divided by the sampled speed.
  return tunemill::SecondsLeft(estimate.total - estimate.done, speed_.PerSecond());
}

unsigned long clConverter::EngineProcessId(int job) const {
  // 0 for an out-of-range job or one without a running engine.
  if (job < 0 || size_t(job) >= runs_.size() || !runs_[size_t(job)]) return 0;
  return runs_[size_t(job)]->ProcessId();
}

std::vector<int> clConverter::RunningJobs() const {
  std::vector<int> jobs;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i]) jobs.push_back(int(i));
  return jobs;
}

}  // namespace tunemill
