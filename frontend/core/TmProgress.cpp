#include "TmProgress.h"

#include <cmath>
#include <cstdio>

namespace tunemill {

void clRateMeter::Sample(uint64_t nowMs, double total) {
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
  if (span < 250) return 0;
  return (last.second - first.second) * 1000.0 / double(span);
}

double SecondsLeft(double remaining, double perSecond) {
  if (remaining <= 0) return 0;
  if (perSecond <= 0) return -1;
  return remaining / perSecond;
}

std::wstring SpeedText(double bytesPerSecond) {
  wchar_t text[64];
  if (bytesPerSecond >= 1024.0 * 1024.0)
    swprintf(text, 64, L"%.1f MB/s", bytesPerSecond / (1024.0 * 1024.0));
  else
    swprintf(text, 64, L"%.0f KB/s", bytesPerSecond / 1024.0);
  return text;
}

std::wstring TimeLeftText(double seconds) {
  if (seconds < 0 || !std::isfinite(seconds)) return std::wstring();
  const long long total = static_cast<long long>(std::ceil(seconds));
  const long long hours = total / 3600;
  const long long minutes = (total / 60) % 60;
  const long long secs = total % 60;
  wchar_t text[64];
  if (hours > 0)
    swprintf(text, 64, L"%lld:%02lld:%02lld left", hours, minutes, secs);
  else
    swprintf(text, 64, L"%lld:%02lld left", minutes, secs);
  return text;
}

double OverallFraction(const ProgressShare* shares, size_t count) {
  double weight = 0;
  double done = 0;
  for (size_t i = 0; i < count; ++i) {
    const double w = shares[i].weight > 1 ? shares[i].weight : 1;
    const double d = shares[i].done < 0 ? 0 : (shares[i].done > 1 ? 1 : shares[i].done);
    weight += w;
    done += w * d;
  }
  return weight > 0 ? done / weight : 0;
}

double FileFraction(int percent) {
  if (percent <= 0) return 0;
  if (percent >= 100) return 1;
  return percent / 100.0;
}

}  // namespace tunemill
