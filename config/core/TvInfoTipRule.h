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
  bool deleteHandler = false;   // remove the key's default value
};

// `ours` is our handler's class id; `enable` whether info tips are wanted.
// Class ids compare without regard to case.
InfoTipChange PlanInfoTipKey(const InfoTipKeyState& state, const std::wstring& ours, bool enable);

// The same key among the user's own classes, which the shell merges over the
// machine's: a default value the user's key lacks shows the machine-wide one.
struct UserInfoTipKeyState {
  bool hasHandler = false;     // the user's key has a default value
  std::wstring handler;        // its text
  std::wstring machineHandler; // the machine-wide key's default value ("" when missing)
  bool hasReplaced = false;    // our keeping value in the user's key exists
  std::wstring replaced;
};

// Judged on the merged view. Disabling removes the user's value rather than
// blanking it, so a machine-wide handler shows again; a kept id is written
// back only where the machine-wide key would not show it by itself.
InfoTipChange PlanUserInfoTipKey(const UserInfoTipKeyState& state, const std::wstring& ours, bool enable);

}  // namespace tv
