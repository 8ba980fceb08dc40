// The rows of the audio type filter: one check row per audio type entry,
// "description   (extension)", in ascending text order (A-Z folded), each
// keeping its entry's index; checked means included.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "TvAudioTypes.h"

namespace tv {

struct FilterRow {
  std::wstring text;
  size_t entry = 0;
  bool included = true;
};

std::vector<FilterRow> MakeFilterRows(const std::vector<AudioTypeEntry>& entries);
// OK: every row's entry takes the row's state; Cancel applies nothing.
void ApplyFilterRows(const std::vector<FilterRow>& rows, std::vector<AudioTypeEntry>& entries);

}  // namespace tv
