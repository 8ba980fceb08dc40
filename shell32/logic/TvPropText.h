// How the page turns row values into what it draws, its tool tips and its
// clipboard text; the rating stars; the thumbnail geometry. Free of the platform.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TvPropRows.h"

namespace tv {

// The lines of a value: split at CR, LFs after a CR dropped, and a line end
// at the very end ends the last line instead of starting an empty one
// ("44.1 KHz\r" is one line).
std::vector<std::wstring> ValueLines(const std::wstring& value);

// Text width in pixels, as the page's font measures it.
using TextMeasure = std::function<int(const std::wstring&)>;

// What the page draws for a value in `width` pixels: the first line, cut with
// "..." when it does not fit; a cut (or further lines) is shown as the more
// icon after the text instead of the dots.
struct FittedValue {
  std::wstring text;
  bool moreIcon = false;
};
FittedValue FitValue(const std::wstring& value, int width, const TextMeasure& measure);

// A value needs a tool tip when it has two or more lines or does not fit.
bool NeedsToolTip(const std::wstring& value, int width, const TextMeasure& measure);

// Rows as copied to the clipboard: "label value" per row, the lines of a
// value joined by "; ", rows joined by CR LF, no line break at the end.
std::wstring ClipboardText(const std::vector<PropRow>& rows);

// The ten half-star slices of a rating value (leading digits, 0..10 half
// stars): slice i (1-based) is filled when the rating is at least i; odd
// slices are left halves of a star, even ones right halves.
struct RatingSlice {
  bool filled = false;
  bool rightHalf = false;
};
int RatingNumber(const std::wstring& value);
std::array<RatingSlice, 10> RatingSlices(const std::wstring& value);
// Stars are drawn for a non-zero rating; "Not Rated" for an empty value.
enum class RatingLook { Stars, NotRated, Nothing };
RatingLook RatingLookOf(const std::wstring& value);

// Where an image goes on the 88 x 88 thumbnail square.
constexpr int kThumbSide = 88;
struct ThumbPlan {
  bool empty = true;  // nothing to draw (no width or height)
  bool stretch = false;
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  int dstX = 0, dstY = 0, dstWidth = 0, dstHeight = 0;
};
// `darkBorder`: every pixel of the image's outermost 1-pixel border is dark.
ThumbPlan PlanThumbnail(int width, int height, bool darkBorder);
// Whether the outermost border of 24-bit blue-green-red rows is dark (each
// channel at most 89). `stride` is the bytes per row.
bool BorderIsDark(const uint8_t* bgr, int width, int height, int stride);

}  // namespace tv
