// Progress figures: how far a batch is, how fast it goes and how long it
// still takes. Time is in milliseconds of any steady clock.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace tunemill {

// A running total sampled over time; the rate is taken over the last
// `windowMs` so that it follows changes in speed without jumping at every
// sample.
class clRateMeter {
 public:
  explicit clRateMeter(uint64_t windowMs = 5000) : windowMs_(windowMs) {}
  virtual ~clRateMeter() = default;
  // The total at time `nowMs` (totals never go back; a smaller one restarts).
  virtual void Sample(uint64_t nowMs, double total);
  // Units per second; 0 until two samples at least 250 ms apart are known.
  virtual double PerSecond() const;
  virtual void Reset() { samples_.clear(); }

 private:
  uint64_t windowMs_;
  std::deque<std::pair<uint64_t, double>> samples_;
};

// Seconds left for `remaining` units at `perSecond`; negative when unknown.
double SecondsLeft(double remaining, double perSecond);

// "3.4 MB/s" (audio bytes per second; KB/s below one megabyte).
std::wstring SpeedText(double bytesPerSecond);
// "0:42 left", "12:05 left", "1:02:03 left"; "" when unknown.
std::wstring TimeLeftText(double seconds);

// A file's share of the batch: its weight (the source's size; at least 1)
// and how much of it is done (0..1).
struct ProgressShare {
  double weight = 1;
  double done = 0;
};
// The batch's fraction done, 0..1.
double OverallFraction(const ProgressShare* shares, size_t count);

// A file's fraction done from its last "PCDone" percent.
double FileFraction(int percent);

}  // namespace tunemill
