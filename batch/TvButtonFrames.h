// The frames of one captioned picture button of the batch converter: a
// glyph bitmap (magenta where transparent) above its caption, in the normal,
// hover, pressed and disabled looks side by side, on the key colour magenta
// that the picture button leaves transparent.
#pragma once
#include <windows.h>

#include <string>

namespace tv {

constexpr int kButtonFrameWidth = 48;
constexpr int kButtonFrameHeight = 48;

// Null when the glyph cannot be loaded.
HBITMAP MakeCaptionedButtonFrames(HINSTANCE resources, int glyphId, const std::wstring& caption);

}  // namespace tv
