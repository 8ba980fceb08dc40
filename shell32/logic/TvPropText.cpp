/*
 * Turns row values into drawn text, tool-tip decisions and clipboard text, reads ratings as
 * half-star slices, and places images on the thumbnail square. FitValue, NeedsToolTip and
 * ClipboardText all split values through ValueLines, so they agree on where lines begin and end.
 */
#include "TvPropText.h"

#include <algorithm>

#include "TvNumberFormat.h"

namespace tv {

// Trace "a\r\n\nb\r": "a" is pushed, both LFs are skipped, "b" is pushed, and start then reaches
// the end, so there is no empty third line; an empty value gives no lines.
std::vector<std::wstring> ValueLines(const std::wstring& value) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < value.size()) {
    const size_t cr = value.find(L'\r', start);
    if (cr == std::wstring::npos) {
      lines.push_back(value.substr(start));
      break;
    }
    lines.push_back(value.substr(start, cr - start));
    start = cr + 1;
    while (start < value.size() && value[start] == L'\n') ++start;
  }
  return lines;
}

FittedValue FitValue(const std::wstring& value, int width, const TextMeasure& measure) {
  FittedValue fitted;
  const std::vector<std::wstring> lines = ValueLines(value);
  if (lines.empty()) return fitted;
  std::wstring text = lines[0];
  if (lines.size() > 1) text += L"...";
  // Characters are dropped from the end until the text plus "..." measures under width; if none
  // fit, the result is empty and there is no icon.
  if (measure(text) >= width) {
    while (!text.empty() && measure(text + L"...") >= width) text.pop_back();
    text = text.empty() ? std::wstring() : text + L"...";
  }
  // Trailing dots, whether from a cut or from further lines, become the icon flag instead of drawn
  // text.
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, L"...") == 0) {
    text.erase(text.size() - 3);
    fitted.moreIcon = true;
  }
  fitted.text = text;
  return fitted;
}

bool NeedsToolTip(const std::wstring& value, int width, const TextMeasure& measure) {
  const std::vector<std::wstring> lines = ValueLines(value);
  if (lines.size() >= 2) return true;
  return !lines.empty() && measure(lines[0]) >= width;
}

std::wstring ClipboardText(const std::vector<PropRow>& rows) {
  std::wstring text;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) text += L"\r\n";
    text += rows[i].label + L" ";
    const std::vector<std::wstring> lines = ValueLines(rows[i].value);
    for (size_t j = 0; j < lines.size(); ++j) text += (j ? L"; " : L"") + lines[j];
  }
  return text;
}

// Negatives read as 0 and values are capped at 1000, so the cast to int is exact.
int RatingNumber(const std::wstring& value) {
  const int64_t n = TextToInt64(value);
  return n < 0 ? 0 : static_cast<int>(std::min<int64_t>(n, 1000));
}

std::array<RatingSlice, 10> RatingSlices(const std::wstring& value) {
  const int n = RatingNumber(value);
  std::array<RatingSlice, 10> slices;
  // Trace "7": slices 1 to 7 are filled, which is three whole stars plus a left half.
  for (int i = 1; i <= 10; ++i) {
    slices[i - 1].filled = n >= i;
    slices[i - 1].rightHalf = i % 2 == 0;
  }
  return slices;
}

RatingLook RatingLookOf(const std::wstring& value) {
  if (TextToInt64(value) != 0) return RatingLook::Stars;
  return value.empty() ? RatingLook::NotRated : RatingLook::Nothing;
}

ThumbPlan PlanThumbnail(int width, int height, bool darkBorder) {
  ThumbPlan plan;
  if (width <= 0 || height <= 0) return plan;
  plan.empty = false;
  plan.srcWidth = width;
  plan.srcHeight = height;
  if (width > kThumbSide || height > kThumbSide) {
    if (width >= 4 && height >= 4 && darkBorder) {
      plan.srcX = plan.srcY = 1;
      plan.srcWidth -= 2;
      plan.srcHeight -= 2;
    }
    const int longest = std::max(plan.srcWidth, plan.srcHeight);
    plan.stretch = true;
    // Both sides scale by 88 / longest, using 64-bit products and a floor of 1 pixel. Trace 200 x
    // 100 with a dark border: it is cropped to 198 x 98 at (1, 1) and lands as 88 x 43 at (0, 23).
    plan.dstWidth = std::max(1, static_cast<int>(static_cast<int64_t>(plan.srcWidth) * kThumbSide / longest));
    plan.dstHeight = std::max(1, static_cast<int>(static_cast<int64_t>(plan.srcHeight) * kThumbSide / longest));
  } else {
    plan.dstWidth = width;
    plan.dstHeight = height;
  }
  plan.dstX = std::max(0, kThumbSide / 2 - plan.dstWidth / 2);
  plan.dstY = std::max(0, kThumbSide / 2 - plan.dstHeight / 2);
  return plan;
}

// Pixel (x, y) is read at y * stride + x * 3, and each of its three channels must be at most 89; a
// zero or negative size gives false.
bool BorderIsDark(const uint8_t* bgr, int width, int height, int stride) {
  auto dark = [&](int x, int y) {
    const uint8_t* p = bgr + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
    return p[0] <= 89 && p[1] <= 89 && p[2] <= 89;
  };
  if (width <= 0 || height <= 0) return false;
  for (int x = 0; x < width; ++x)
    if (!dark(x, 0) || !dark(x, height - 1)) return false;
  for (int y = 0; y < height; ++y)
    if (!dark(0, y) || !dark(width - 1, y)) return false;
  return true;
}

}  // namespace tv
