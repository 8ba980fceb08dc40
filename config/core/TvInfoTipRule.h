// What the shell install writes into one info tip handler key. Another
// program's handler is never blanked: installing over it keeps its class id
// beside ours, and disabling ours puts it back.
#pragma once
#include <string>

namespace tv {

struct InfoTipKeyState {
  std::wstring handler;      // the key's default value ("" when missing)
  bool hasReplaced = false;  // our value keeping a replaced handler exists
  std::wstring replaced;     // its text
};

struct InfoTipChange {
  bool writeHandler = false;
  std::wstring handler;         // the new default value when writeHandler
  bool writeReplaced = false;   // store `replaced` in our keeping value
  std::wstring replaced;
  bool deleteReplaced = false;  // remove our keeping value
};

// `ours` is our handler's class id; `enable` whether info tips are wanted.
// Class ids compare without regard to case.
InfoTipChange PlanInfoTipKey(const InfoTipKeyState& state, const std::wstring& ours, bool enable);

}  // namespace tv
