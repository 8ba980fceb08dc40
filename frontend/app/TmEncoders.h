// The encoders beside Tunemill ("encoder\*.dll"): each one's output
// extension and its options, asked as the configuration program's codecs
// tab asks them (each library loaded, asked and unloaded at once).
#pragma once
#include <string>
#include <vector>

namespace tunemill {

struct EncoderOption {
  std::wstring label;
  std::wstring link;  // relative to the suite's settings key: "folder\value"
  std::vector<std::wstring> entries;
};

struct EncoderInfo {
  std::wstring name;       // the library's file name without ".dll": the codec name
  std::wstring extension;  // ".wav"
  std::vector<EncoderOption> options;
};

// Sorted by name (A-Z without case); encoders that answer ".IGNORE", give no
// extension or do not load are left out.
std::vector<EncoderInfo> ListEncoders(const std::wstring& programFolder);

// The stored index of an option (REG_DWORD at its link; 0 when missing) and
// storing one.
int StoredOptionIndex(const EncoderOption& option);
bool StoreOptionIndex(const EncoderOption& option, int index);

}  // namespace tunemill
