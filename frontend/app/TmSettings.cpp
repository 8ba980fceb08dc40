#include "TmSettings.h"

#include "TvRegistry.h"

namespace tunemill {

StoredChoices LoadChoices() {
  StoredChoices choices;
  const tv::RegLocation where = tv::Settings(kSettingsSubkey);
  bool ok = false;
  choices.format = tv::RegReadString(where, kFormatValue);
  const DWORD beside = tv::RegReadDword(where, kBesideSourceValue, &ok);
  if (ok) choices.besideSource = beside != 0;
  choices.outputFolder = tv::RegReadString(where, kOutputFolderValue);
  const DWORD policy = tv::RegReadDword(where, kIfExistsValue, &ok);
  if (ok && policy <= 2) choices.policy = ExistsPolicy(policy);
  const DWORD engines = tv::RegReadDword(where, kEnginesValue, &ok);
  if (ok && engines <= 64) choices.engines = int(engines);
  return choices;
}

bool SaveChoices(const StoredChoices& choices) {
  const tv::RegLocation where = tv::Settings(kSettingsSubkey);
  bool ok = tv::RegWriteString(where, kFormatValue, choices.format);
  ok = tv::RegWriteDword(where, kBesideSourceValue, choices.besideSource ? 1 : 0) && ok;
  ok = tv::RegWriteString(where, kOutputFolderValue, choices.outputFolder) && ok;
  ok = tv::RegWriteDword(where, kIfExistsValue, DWORD(choices.policy)) && ok;
  ok = tv::RegWriteDword(where, kEnginesValue, DWORD(choices.engines)) && ok;
  return ok;
}

}  // namespace tunemill
