// The batch converter's stored values: the excluded audio types, the window
// rectangle and the divider (entries of the settings catalogue).
#pragma once
#include <windows.h>

#include "TvAudioTypes.h"
#include "TvBatchStart.h"

namespace tv {

// Applies the stored exclusion text (missing = none excluded).
void LoadExclusions(clAudioTypes& types);
// Writes the exclusion text, changed or not.
void SaveExclusions(const clAudioTypes& types);

StoredPlacement ReadPlacement();
uint32_t ReadDivider();
// The close steps: the four rectangle values are deleted, then written again
// only for a window that is neither maximised nor minimised (so a window
// closed maximised opens maximised); the divider is always written.
void SavePlacement(bool normalWindow, const RECT& screenRect, int divider);

}  // namespace tv
