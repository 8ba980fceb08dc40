/*
 * Loads and saves Tunemill's choices as settings values. The exists policy is stored as a number
 * and mapped back, and the engine count is range-checked on load. On save, every value is written
 * even after one fails, and the result is true only when all writes succeeded.
 */
#include "TmSettings.h"

#include "TvSettings.h"

namespace tunemill {

namespace {

// The stored IfExists value: 0 (also missing) a new name, 1 skip, 2 replace.
DWORD PolicyValue(ExistsPolicy policy) {
  return policy == ExistsPolicy::Skip ? 1 : policy == ExistsPolicy::Replace ? 2 : 0;
}
ExistsPolicy PolicyFromValue(DWORD value) {
  return value == 1 ? ExistsPolicy::Skip : value == 2 ? ExistsPolicy::Replace : ExistsPolicy::NewName;
}

}  // namespace

StoredChoices LoadChoices() {
  namespace s = tv::setting;
  StoredChoices choices;
  choices.format = tv::ReadSettingText(s::TunemillFormat);
  // The stored value means "in a folder", so 0 is read as beside the source.
  choices.besideSource = tv::ReadSetting(s::TunemillOutputInFolder) == 0;
  choices.outputFolder = tv::ReadSettingText(s::TunemillOutputFolder);
  choices.policy = PolicyFromValue(tv::ReadSetting(s::TunemillIfExists));
  const DWORD engines = tv::ReadSetting(s::TunemillEngines);
  // Counts above 64 are read as 0, the same value Choices stores for "as many as processors".
  choices.engines = engines <= 64 ? int(engines) : 0;
  return choices;
}

bool SaveChoices(const StoredChoices& choices) {
  namespace s = tv::setting;
  bool ok = tv::WriteSettingText(s::TunemillFormat, choices.format);
  // The write comes before "&& ok", so it still runs after an earlier write has failed.
  ok = tv::WriteSetting(s::TunemillOutputInFolder, choices.besideSource ? 0 : 1) && ok;
  ok = tv::WriteSettingText(s::TunemillOutputFolder, choices.outputFolder) && ok;
  ok = tv::WriteSetting(s::TunemillIfExists, PolicyValue(choices.policy)) && ok;
  ok = tv::WriteSetting(s::TunemillEngines, DWORD(choices.engines)) && ok;
  return ok;
}

}  // namespace tunemill
