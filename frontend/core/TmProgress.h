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

// The batch's size in audio bytes, as far as it can be known: a file that
// ended counts what its engine processed; a running one its bytes so far
// scaled up by its percent; one not under way yet its source size times the
// ratio of audio bytes to source bytes seen so far (1 until a file tells).
enum class ShareKind { Waiting, Running, Ended, Left };  // Left: not part of the work
struct ProgressShare {
  ShareKind kind = ShareKind::Waiting;
  double sourceSize = 0;
  double bytes = 0;  // the engine's byte counter
  int percent = 0;   // the last "PCDone"
};
struct BatchEstimate {
  double total = 0;
  double done = 0;
  double Fraction() const { return total > 0 ? (done < total ? done / total : 1.0) : 0.0; }
};
BatchEstimate EstimateBatch(const ProgressShare* shares, size_t count);

// A file's fraction done from its last "PCDone" percent.
double FileFraction(int percent);

}  // namespace tunemill
