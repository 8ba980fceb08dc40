// Value fitting, tool-tip need, clipboard text, rating slices, thumbnails.
#include <gtest/gtest.h>

#include "TvPropText.h"

namespace {

// Every character 6 pixels wide.
int Measure(const std::wstring& text) { return static_cast<int>(text.size()) * 6; }

// Lines split at \r and at \r\n, and empty lines are dropped. As a result, a trailing \r adds no
// line and an empty value has none.
TEST(PropText, Lines) {
  EXPECT_EQ(tv::ValueLines(L"a\rb").size(), 2u);
  EXPECT_EQ(tv::ValueLines(L"a\r\n\nb")[1], L"b");
  EXPECT_EQ(tv::ValueLines(L"44.1 KHz\r").size(), 1u);
  EXPECT_TRUE(tv::ValueLines(L"").empty());
}

// A value with several lines shows only its first line with the more icon. It needs a tool tip
// even though that line fits.
TEST(PropText, TwoLinesShowTheFirstWithTheMoreIcon) {
  const tv::FittedValue fitted = tv::FitValue(L"a\rb", 100, Measure);
  EXPECT_EQ(fitted.text, L"a");
  EXPECT_TRUE(fitted.moreIcon);
  EXPECT_TRUE(tv::NeedsToolTip(L"a\rb", 100, Measure));
}

// The cut text is measured with "..." added: 6 characters are 36 px plus 18 px for the dots, which
// is 54 px. The returned text leaves the dots out and sets moreIcon instead.
TEST(PropText, LongValuesAreCut) {
  const tv::FittedValue fitted = tv::FitValue(L"abcdefghijkl", 60, Measure);  // 72 pixels in 60
  EXPECT_EQ(fitted.text, L"abcdef");  // 6 + "..." = 54 < 60
  EXPECT_TRUE(fitted.moreIcon);
  EXPECT_TRUE(tv::NeedsToolTip(L"abcdefghijkl", 60, Measure));
  const tv::FittedValue fits = tv::FitValue(L"abcd", 60, Measure);
  EXPECT_EQ(fits.text, L"abcd");
  EXPECT_FALSE(fits.moreIcon);
  EXPECT_FALSE(tv::NeedsToolTip(L"abcd", 60, Measure));
  EXPECT_FALSE(tv::NeedsToolTip(L"44.1 KHz\r", 100, Measure));
  // At 10 px even one character plus "..." (24 px) does not fit, so the text is empty.
  EXPECT_EQ(tv::FitValue(L"abcdef", 10, Measure).text, L"");  // not even one character fits
}

// Each row becomes its label, a space and its value, and rows are joined by \r\n. The lines within
// a value are joined by "; ", a trailing \r is dropped, and an empty value still gets its label
// line.
TEST(PropText, ClipboardJoinsLines) {
  std::vector<tv::PropRow> rows(3);
  rows[0].label = L"Artist";
  rows[0].value = L"a\rb";
  rows[1].label = L"Title";
  rows[2].label = L"Sample Rate";
  rows[2].value = L"44.1 KHz\r";
  EXPECT_EQ(tv::ClipboardText(rows), L"Artist a; b\r\nTitle \r\nSample Rate 44.1 KHz");
}

// A rating counts in half stars: "7" fills seven slices. The slices alternate left and right
// halves, so index 6 is a left half and index 7 is the unfilled right half of the same star.
TEST(PropText, RatingSevenIsThreeAndAHalfStars) {
  const auto slices = tv::RatingSlices(L"7");
  int filled = 0;
  for (const auto& s : slices) filled += s.filled;
  EXPECT_EQ(filled, 7);
  EXPECT_TRUE(slices[6].filled);
  EXPECT_FALSE(slices[6].rightHalf);  // the seventh slice is the left half of star four
  EXPECT_FALSE(slices[7].filled);
  EXPECT_TRUE(slices[7].rightHalf);
  EXPECT_EQ(tv::RatingLookOf(L"7"), tv::RatingLook::Stars);
  EXPECT_EQ(tv::RatingLookOf(L""), tv::RatingLook::NotRated);
  EXPECT_EQ(tv::RatingLookOf(L"0"), tv::RatingLook::Nothing);
  EXPECT_EQ(tv::RatingLookOf(L"<different>"), tv::RatingLook::Nothing);
}

// The 40×20 image is centred unscaled at (24, 34), which fits an 88×88 box (24 * 2 + 40 = 88 and
// 34 * 2 + 20 = 88). The 600×400 image is stretched to 88 wide and 400 * 88 / 600 = 58 high, then
// centred at y = (88 - 58) / 2 = 15. With trimming, 178 wide loses 1 pixel at each side to 176 and
// halves to 88×44. A zero width gives an empty plan, and a thin image keeps a height of at least
// 1.
TEST(PropText, ThumbnailPlans) {
  tv::ThumbPlan small = tv::PlanThumbnail(40, 20, true);
  EXPECT_FALSE(small.stretch);  // fits: unscaled, centred, never trimmed
  EXPECT_EQ(small.dstX, 24);
  EXPECT_EQ(small.dstY, 34);
  EXPECT_EQ(small.srcWidth, 40);
  tv::ThumbPlan wide = tv::PlanThumbnail(600, 400, false);
  EXPECT_TRUE(wide.stretch);
  EXPECT_EQ(wide.dstWidth, 88);
  EXPECT_EQ(wide.dstHeight, 58);
  EXPECT_EQ(wide.dstX, 0);
  EXPECT_EQ(wide.dstY, 15);
  tv::ThumbPlan framed = tv::PlanThumbnail(178, 90, true);
  EXPECT_EQ(framed.srcX, 1);
  EXPECT_EQ(framed.srcWidth, 176);
  EXPECT_EQ(framed.dstWidth, 88);
  EXPECT_EQ(framed.dstHeight, 44);
  EXPECT_TRUE(tv::PlanThumbnail(0, 10, false).empty);
  EXPECT_EQ(tv::PlanThumbnail(1000, 1, false).dstHeight, 1);
}

TEST(PropText, DarkBorder) {
  // A 4×4 BGR image with a stride of 12. Only the border pixels decide the result, so the bright
  // inner pixel does not count.
  std::vector<uint8_t> bgr(4 * 4 * 3, 0);  // stride 12
  for (int i = 0; i < 3; ++i) bgr[(1 * 12) + 3 + i] = 255;  // an inner pixel is bright
  EXPECT_TRUE(tv::BorderIsDark(bgr.data(), 4, 4, 12));
  bgr[0] = 90;  // a corner just above the dark limit
  EXPECT_FALSE(tv::BorderIsDark(bgr.data(), 4, 4, 12));
}

}  // namespace
