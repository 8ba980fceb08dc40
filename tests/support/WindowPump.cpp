/*
 * Runs this thread's message loop. Pump drains the queue several rounds; PumpFor and PumpUntil
 * wait up to 10 ms for input between drains until the time runs out or the condition holds.
 */
#include "WindowPump.h"

namespace tvtest {

void Pump(int rounds) {
  MSG msg;
  for (int i = 0; i < rounds; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
  while (GetTickCount() - start < ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump(1);
  }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < limitMs) {
    if (condition()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump(1);
  }
  // The condition is checked once more after the limit, so a change made during the last pump
  // still counts.
  return condition();
}

}  // namespace tvtest
