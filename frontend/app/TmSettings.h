// Tunemill's remembered choices: the "Tunemill" values of the suite's
// settings catalogue (TvSettingsCatalog.h).
#pragma once
#include <string>

#include "TmDestination.h"

namespace tunemill {

struct StoredChoices {
  std::wstring format;
  bool besideSource = true;
  std::wstring outputFolder;
  ExistsPolicy policy = ExistsPolicy::NewName;
  int engines = 0;
};

// Missing values keep the defaults above.
StoredChoices LoadChoices();
bool SaveChoices(const StoredChoices& choices);

}  // namespace tunemill
