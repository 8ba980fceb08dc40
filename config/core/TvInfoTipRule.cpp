#include "TvInfoTipRule.h"

namespace tv {
namespace {

bool SameId(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i], y = b[i];
    if (x >= L'a' && x <= L'z') x = wchar_t(x - L'a' + L'A');
    if (y >= L'a' && y <= L'z') y = wchar_t(y - L'a' + L'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

InfoTipChange PlanInfoTipKey(const InfoTipKeyState& state, const std::wstring& ours, bool enable) {
  InfoTipChange change;
  const bool isOurs = SameId(state.handler, ours);
  const bool isForeign = !isOurs && !state.handler.empty();
  if (enable) {
    change.writeHandler = true;
    change.handler = ours;
    // Keep the other program's handler; an earlier kept one stays kept.
    if (isForeign) {
      change.writeReplaced = true;
      change.replaced = state.handler;
    }
    return change;
  }
  if (isForeign) {
    // Another program took the key after us: its handler stays, and what we
    // kept is out of date.
    change.deleteReplaced = state.hasReplaced;
    return change;
  }
  change.writeHandler = true;
  change.handler = state.hasReplaced ? state.replaced : std::wstring();
  change.deleteReplaced = state.hasReplaced;
  return change;
}

InfoTipChange PlanUserInfoTipKey(const UserInfoTipKeyState& state, const std::wstring& ours, bool enable) {
  InfoTipChange change;
  const std::wstring& shown = state.hasHandler ? state.handler : state.machineHandler;
  const bool shownIsForeign = !shown.empty() && !SameId(shown, ours);
  if (enable) {
    change.writeHandler = true;
    change.handler = ours;
    if (shownIsForeign) {
      change.writeReplaced = true;
      change.replaced = shown;
    }
    return change;
  }
  change.deleteReplaced = state.hasReplaced;
  // Another program's handler shows (from either key): nothing of ours to undo.
  if (shownIsForeign) return change;
  const std::wstring wanted = state.hasReplaced ? state.replaced : std::wstring();
  const bool machineIsOurs = !state.machineHandler.empty() && SameId(state.machineHandler, ours);
  const bool machineShowsWanted = wanted.empty() ? !machineIsOurs : SameId(state.machineHandler, wanted);
  if (machineShowsWanted) {
    change.deleteHandler = state.hasHandler;
  } else {
    change.writeHandler = true;
    change.handler = wanted;
  }
  return change;
}

}  // namespace tv
