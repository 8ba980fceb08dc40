// Gathers the shell install's extension list from the codec install list
// file and the decoder plug-ins beside the program.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tv {

// The codec install list holds a few lines per codec; more than this is not such a file.
constexpr size_t kMaxSmartInstallBytes = 1 << 20;

// The text of "TvxSmartInstall.txt" in `programFolder`; "" when it is
// missing, unreadable or larger than kMaxSmartInstallBytes.
std::wstring ReadSmartInstallText(const std::wstring& programFolder);

// `programFolder` ends in a backslash.
std::vector<std::wstring> GatherAudioExtensions(const std::wstring& programFolder);

}  // namespace tv
