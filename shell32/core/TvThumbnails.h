// The picture frames of the Audio Properties page: each album-art picture of
// a tag list as an 88 x 88 thumbnail on the frame bitmap.
#pragma once
#include <windows.h>

#include <vector>

#include "NGdi.h"
#include "clTagList.h"

namespace tv {

// One frame per picture 1, 2, ... (up to the first missing number) whose data
// is longer than 8 bytes; a picture that does not decode gives the frame with
// an empty grey square. No frame at all gives one frame: the bare frame bitmap.
std::vector<NBitmap> MakeThumbnailFrames(const clTagList& tags, HINSTANCE resources);

// The 88 x 88 square of one picture's data (grey where the picture leaves room).
NBitmap MakeThumbnail(const uint8_t* data, size_t size);

}  // namespace tv
