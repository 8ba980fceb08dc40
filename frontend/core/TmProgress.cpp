/*
 * Computes progress figures for the window and the summary. clRateMeter keeps timed samples of a
 * running total and gives a rate over a sliding window. SecondsLeft, SpeedText and TimeLeftText
 * turn a rate and a remainder into numbers and display text. EstimateBatch makes two passes over
 * the per-file shares: the first learns the ratio of audio bytes to source bytes, and the second
 * uses it to size the files whose own size is still unknown.
 */
#include "TmProgress.h"

#include <cmath>
#include <cstdio>

#include "TvNumberFormat.h"

namespace tunemill {

void clRateMeter::Sample(uint64_t nowMs, double total) {
  // A total or a time that goes back clears every sample, so the new sample starts a fresh series.
  if (!samples_.empty() && (total < samples_.back().second || nowMs < samples_.back().first)) samples_.clear();
  samples_.emplace_back(nowMs, total);
  // Keep one sample older than the window so the rate always spans it.
  while (samples_.size() > 2 && nowMs - samples_[1].first >= windowMs_) samples_.pop_front();
}

double clRateMeter::PerSecond() const {
  if (samples_.size() < 2) return 0;
  const auto& first = samples_.front();
  const auto& last = samples_.back();
  const uint64_t span = last.first - first.first;
  // Oldest and newest samples less than 250 ms apart give 0 instead of a jumpy rate.
  if (span < 250) return 0;
  return (last.second - first.second) * 1000.0 / double(span);
}

double SecondsLeft(double remaining, double perSecond) {
  // Nothing remaining gives 0 even when the rate is unknown; an unknown rate otherwise gives -1.
  if (remaining <= 0) return 0;
  if (perSecond <= 0) return -1;
  return remaining / perSecond;
}

std::wstring SpeedText(double bytesPerSecond) {
  wchar_t text[64];
  // Switches at one binary megabyte; for example, 3565158 bytes/s gives "3.4 MB/s" and 512000
  // gives "500 KB/s".
  if (bytesPerSecond >= 1024.0 * 1024.0)
    swprintf(text, 64, L"%.1f MB/s", bytesPerSecond / (1024.0 * 1024.0));
  else
    swprintf(text, 64, L"%.0f KB/s", bytesPerSecond / 1024.0);
  return text;
}

std::wstring TimeLeftText(double seconds) {
  if (seconds < 0 || !std::isfinite(seconds)) return std::wstring();
  // Rounds up to whole seconds, so 41.2 becomes 42000 ms; a negative or non-finite value gives "".
  const int64_t ms = static_cast<int64_t>(std::ceil(seconds)) * 1000;
  return tv::DurationToText(ms, tv::kDurationClock, tv::RegionalSettings()) + L" left";
}

BatchEstimate EstimateBatch(const ProgressShare* shares, size_t count) {
  // What the files that tell their size say about audio bytes per source byte.
  double known = 0, knownSource = 0;
  for (size_t i = 0; i < count; ++i) {
    const ProgressShare& s = shares[i];
    if (s.sourceSize <= 0) continue;
    if (s.kind == ShareKind::Ended && s.bytes > 0) {
      known += s.bytes;
      knownSource += s.sourceSize;
    } else if (s.kind == ShareKind::Running && s.percent > 0 && s.bytes > 0) {
      known += s.bytes * 100.0 / s.percent;
      knownSource += s.sourceSize;
    }
  }
  const double ratio = knownSource > 0 ? known / knownSource : 1.0;
  BatchEstimate estimate;
  for (size_t i = 0; i < count; ++i) {
    const ProgressShare& s = shares[i];
    // A source size of 1 or less counts as 1, so a file with no known size still adds a little to
    // the total.
    const double guess = (s.sourceSize > 1 ? s.sourceSize : 1) * ratio;
    switch (s.kind) {
      case ShareKind::Left:
        break;
      case ShareKind::Waiting:
        estimate.total += guess;
        break;
      case ShareKind::Running: {
        const double total = s.percent > 0 && s.bytes > 0 ? s.bytes * 100.0 / s.percent : guess;
        // A running file's total is never below the bytes it has already done.
        estimate.total += total > s.bytes ? total : s.bytes;
        estimate.done += s.bytes;
        break;
      }
      case ShareKind::Ended: {
        const double total = s.bytes > 0 ? s.bytes : guess;
        estimate.total += total;
        // An ended file counts fully done; without a byte count it counts its guess.
        estimate.done += total;
        break;
      }
    }
  }
  return estimate;
}

double FileFraction(int percent) {
  if (percent <= 0) return 0;
  if (percent >= 100) return 1;
  return percent / 100.0;
}

}  // namespace tunemill
