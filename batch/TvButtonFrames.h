// The frames of one captioned picture button of the batch converter: a
// glyph bitmap (magenta where transparent) above its caption, in the normal,
// hover, pressed and disabled looks side by side, on the key colour magenta
// that the picture button leaves transparent.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace tv {

constexpr int kButtonFrameWidth = 48;
constexpr int kButtonFrameHeight = 48;

// The caption height (pixels) that every caption fits at without reaching
// the frame's edges: the buttons stand 48 pixels apart, so a caption as wide
// as its frame touches its neighbour's. 12 unless a caption needs less.
int CaptionHeightFitting(const std::vector<std::wstring>& captions);

// Null when the glyph cannot be loaded.
HBITMAP MakeCaptionedButtonFrames(HINSTANCE resources, int glyphId, const std::wstring& caption,
                                  int captionHeight = 12);

}  // namespace tv
