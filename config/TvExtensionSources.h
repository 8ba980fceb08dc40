// Gathers the shell install's extension list from the codec install list
// file and the decoder plug-ins beside the program.
#pragma once
#include <string>
#include <vector>

namespace tv {

// `programFolder` ends in a backslash.
std::vector<std::wstring> GatherAudioExtensions(const std::wstring& programFolder);

}  // namespace tv
