// What the Codecs tab and the codec options dialog learn from the plug-ins
// beside the program: each library is loaded, given one instance, asked and
// unloaded at once. `programFolder` ends in a backslash.
#pragma once
#include <string>
#include <vector>

#include "TvCodecOptions.h"
#include "TvCodecRows.h"

namespace tv {

// The encoders (unsorted) and decoders (in the file system's order) that
// load and give an instance, with their answers and version texts.
void GatherCodecAnswers(const std::wstring& programFolder, std::vector<EncoderAnswer>& encoders,
                        std::vector<DecoderAnswer>& decoders);

// The Codecs tab's rows, "TvxSmartInstall.txt" included.
std::vector<CodecRow> CodecTabRows(const std::wstring& programFolder);

// The codec options dialog's rows, each selection read from its link's place.
std::vector<CodecOptionRow> CodecOptionRowsOf(const std::wstring& programFolder);

// Writes every drop-list row's selected index (REG_DWORD) to its link's
// place, changed or not; rows without a link are skipped.
void SaveCodecOptionRows(const std::vector<CodecOptionRow>& rows);

}  // namespace tv
