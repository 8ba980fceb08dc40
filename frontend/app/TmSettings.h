// Tunemill's remembered choices, under the suite's per-user settings key
// (subkey "Tunemill").
#pragma once
#include <string>

#include "TmDestination.h"

namespace tunemill {

constexpr const wchar_t* kSettingsSubkey = L"Tunemill";
// Value names.
constexpr const wchar_t* kFormatValue = L"Format";              // REG_SZ: the encoder's name
constexpr const wchar_t* kBesideSourceValue = L"BesideSource";  // REG_DWORD: 1 beside each source, 0 in OutputFolder
constexpr const wchar_t* kOutputFolderValue = L"OutputFolder";  // REG_SZ
constexpr const wchar_t* kIfExistsValue = L"IfExists";          // REG_DWORD: 0 skip, 1 replace, 2 new name
constexpr const wchar_t* kEnginesValue = L"Engines";            // REG_DWORD: 0 = the processor count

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
