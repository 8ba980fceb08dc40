/*
 * Judges an engine by its last watchdog and work times; a silent watchdog outranks a stall, and a
 * zero limit turns that check off.
 */
#include "TmFreezeWatch.h"

namespace tunemill {

FreezeVerdict clFreezeWatch::Verdict(uint64_t nowMs, const FreezeLimits& limits) const {
  if (limits.watchdogMs != 0 && nowMs - alive_ >= limits.watchdogMs) return FreezeVerdict::WatchdogSilent;
  if (limits.stallMs != 0 && nowMs - work_ >= limits.stallMs) return FreezeVerdict::Stalled;
  return FreezeVerdict::Alive;
}

}  // namespace tunemill
