// Runs a planned batch: up to N engines at once, each job's progress and
// result, Stop, and the clean-up that leaves every destination either
// complete or absent. Driven by Poll from a timer (window) or a loop
// (headless); everything happens on the calling thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TmEngineRun.h"
#include "TmFreezeWatch.h"
#include "TmJobQueue.h"
#include "TmProgress.h"

namespace tunemill {

struct ConverterSettings {
  std::wstring engine;        // the full path of Rendermill.exe
  std::wstring codec;         // the encoder's name
  std::wstring codecOptions;  // more encoder options, as written (may be empty)
  int engines = 1;
  FreezeLimits limits;
};

class clConverter {
 public:
  clConverter() = default;
  virtual ~clConverter();  // stops and ends whatever still runs
  clConverter(const clConverter&) = delete;
  clConverter& operator=(const clConverter&) = delete;

  virtual void Begin(std::vector<Job> jobs, const ConverterSettings& settings);
  // Starts jobs, collects what the engines said, ends finished jobs. True
  // once every job has ended.
  virtual bool Poll();
  // Sets every quit event; waiting jobs never start.
  virtual void Stop();
  virtual bool Finished() const { return begun_ && queue_.AllEnded(); }
  virtual bool Begun() const { return begun_; }

  const clJobQueue& Queue() const { return queue_; }
  // Called once per job as it ends (skipped jobs included, at Begin).
  std::function<void(int job)> onJobEnded;

  // Audio bytes per second over the last seconds, for all running engines.
  virtual double BytesPerSecond() const { return speed_.PerSecond(); }
  // Seconds left for the batch (its estimated audio bytes left at the current speed); negative when unknown.
  virtual double SecondsLeft() const;
  virtual double Fraction() const { return queue_.Fraction(); }
  // The engine process of a running job (0 when none).
  virtual unsigned long EngineProcessId(int job) const;
  virtual std::vector<int> RunningJobs() const;

  // The clock Poll reads (milliseconds); tests may replace it.
  std::function<uint64_t()> clock;

 private:
  uint64_t Now() const;
  void StartJob(int index, uint64_t now);
  void EndJob(int index);

  clJobQueue queue_;
  ConverterSettings settings_;
  std::vector<std::unique_ptr<clEngineRun>> runs_;  // one per job, while it runs
  bool begun_ = false;
  uint64_t bytesBefore_ = 0;  // bytes of the engines that have ended
  clRateMeter speed_;
};

}  // namespace tunemill
