// Telling a busy engine from a frozen one, and the order in which one is
// ended. The engine signals its watchdog event every 50 ms from a thread of
// its own, so a silent watchdog means the whole process stands still; an
// engine whose watchdog goes on but that shows no sign of work (no line, no
// byte) for much longer is stuck inside a plug-in call.
#pragma once
#include <cstdint>

namespace tunemill {

enum class FreezeVerdict { Alive, WatchdogSilent, Stalled };

struct FreezeLimits {
  uint64_t watchdogMs = 10000;  // silent watchdog
  uint64_t stallMs = 120000;    // no line and no byte; 0 = never
  uint64_t graceMs = 3000;      // between the quit event and ending the process
};

class clFreezeWatch {
 public:
  virtual ~clFreezeWatch() = default;
  virtual void Start(uint64_t nowMs) { alive_ = work_ = nowMs; }
  virtual void WatchdogSeen(uint64_t nowMs) { alive_ = nowMs; }
  virtual void WorkSeen(uint64_t nowMs) { work_ = nowMs; }
  virtual FreezeVerdict Verdict(uint64_t nowMs, const FreezeLimits& limits) const;

 private:
  uint64_t alive_ = 0;
  uint64_t work_ = 0;
};

// Quit first; the process is ended only when it is still there after the grace time.
class clStopSequence {
 public:
  virtual ~clStopSequence() = default;
  virtual void QuitSent(uint64_t nowMs) {
    if (!sent_) quitAt_ = nowMs;
    sent_ = true;
  }
  virtual bool QuitWasSent() const { return sent_; }
  virtual bool GraceOver(uint64_t nowMs, const FreezeLimits& limits) const {
    return sent_ && nowMs - quitAt_ >= limits.graceMs;
  }

 private:
  bool sent_ = false;
  uint64_t quitAt_ = 0;
};

}  // namespace tunemill
