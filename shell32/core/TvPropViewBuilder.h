// Reads files through their decoder plug-ins and builds the rows of the
// Audio Properties page (the combined view of several files, or the view of
// one file with its picture frames).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NGdi.h"
#include "TvPropRows.h"

namespace tv {

struct PropViewRequest {
  const std::vector<std::wstring>* files = nullptr;
  HANDLE stopEvent = nullptr;        // checked between files when given
  HMODULE pluginModule = nullptr;    // the decoders lie in "decoder" beside it
  HINSTANCE resources = nullptr;     // frame bitmap for the pictures
  std::vector<NBitmap>* pictures = nullptr;  // wanted for a one-file list only
};

// False, with no rows, when the stop event was set before the files were read.
bool BuildPropView(const PropViewRequest& request, std::vector<PropRow>& rows);

}  // namespace tv

class clTvCodecHandler;
class clTvDecoder;

namespace tv {

// What the decoder of one file reports (false when no decoder takes the file
// or its Open fails).
bool ReadPropFacts(const std::wstring& path, clTvCodecHandler& handler, clTvDecoder& decoder, HMODULE pluginModule,
                   bool withProperties, PropFileFacts& facts);

}  // namespace tv
