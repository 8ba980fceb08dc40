// The audio type list from every decoder plug-in beside the program.
#pragma once
#include <string>

#include "TvAudioTypes.h"

namespace tv {

// Every "decoder\*.dll" of `programFolder` (with its trailing "\"), loaded,
// given an instance and asked for its "Decodes" items (up to 1000, ending at
// the first without text or text2); each plug-in is released afterwards.
void LoadAudioTypes(const std::wstring& programFolder, clAudioTypes& types);

}  // namespace tv
