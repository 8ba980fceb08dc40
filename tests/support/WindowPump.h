// Running a test's own message loop: dispatching what is queued, for a while,
// or until a condition holds within a time limit.
#pragma once
#include <windows.h>

#include <functional>

namespace tvtest {

// Dispatches what is queued (a few rounds, so posted follow-ups run too).
void Pump(int rounds = 4);
// Dispatches messages for `ms` milliseconds.
void PumpFor(DWORD ms);
// Dispatches messages until the condition holds; false when it still does
// not after `limitMs` (a safety bound, not a timing check).
bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs = 20000);

}  // namespace tvtest
