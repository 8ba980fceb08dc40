// Pictures as tag elements: names, descriptions and lookup by number.
#include <gtest/gtest.h>

#include "TvAlbumArt.h"

namespace {

TEST(AlbumArtName, NumberAndDescription) {
  // The number and the description are joined by underscores, and an empty description drops the
  // trailing underscore as well.
  EXPECT_EQ(tv::AlbumArtName(2, L"Back Album Cover"), L"_albumart_2_Back Album Cover");
  EXPECT_EQ(tv::AlbumArtName(1, L""), L"_albumart_1");
  EXPECT_EQ(tv::PictureDescription(L"_albumart_2_Back Album Cover"), L"Back Album Cover");
  EXPECT_EQ(tv::PictureDescription(L"_albumart_1"), L"");
  // Only the underscore right after the number splits off the description, so later underscores
  // stay in it.
  EXPECT_EQ(tv::PictureDescription(L"_albumart_3_Cover_with_marks"), L"Cover_with_marks");
}

TEST(AlbumArtName, TwelveKindsInOrder) {
  EXPECT_STREQ(tv::kPictureKinds[0], L"Front Album Cover");
  EXPECT_STREQ(tv::kPictureKinds[4], L"Lead Artist");
  EXPECT_STREQ(tv::kPictureKinds[11], L"Publisher Logo");
}

TEST(AlbumArtLookup, TheNumberMustEndOrBeFollowedByUnderscore) {
  clTagList tags;
  // Picture 10 comes first, so it would be returned for number 1 if the digits after _albumart_
  // were matched only as a prefix.
  tags.Add(L"_albumart_10_Media", L"", "ten", 3);  // out of order, before picture 1
  // The prefix is upper case here, and the lookup is expected to find it anyway.
  tags.Add(L"_ALBUMART_1_Front Album Cover", L"", "one", 3);
  tags.Add(L"_albumart_2", L"", "two", 3);
  const clTagElement* one = tv::FindPicture(tags, 1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->name, L"_ALBUMART_1_Front Album Cover");
  ASSERT_NE(tv::FindPicture(tags, 2), nullptr);
  EXPECT_EQ(tv::FindPicture(tags, 2)->name, L"_albumart_2");
  EXPECT_EQ(tv::FindPicture(tags, 3), nullptr);
  // Pictures 1 and 2 are found and 3 is missing, so picture 10 is never counted.
  EXPECT_EQ(tv::PictureCount(tags), 2);  // the walk stops at the first missing number
  EXPECT_FALSE(tv::IsPictureName(L"_albumart_1x", 1));
  EXPECT_FALSE(tv::IsPictureName(L"_cdtoc", 1));
  EXPECT_TRUE(tv::IsPictureName(L"_albumart_12", 12));
}

}  // namespace

namespace {

TEST(AlbumArtName, NextNumberViewerTitleAndSize) {
  EXPECT_EQ(tv::NextPictureNumber({L"Artist", L"Album Art", L""}), 1);
  EXPECT_EQ(tv::NextPictureNumber({L"Album Art", L"Art 1", L"Art 2", L""}), 3);
  // Number 1 with an empty description still leaves a space after the number.
  EXPECT_EQ(tv::ViewerTitle(1, L""), L"Album Art 1 ");
  const tv::ViewerSize small = tv::ViewerSizeFor(100, 80);
  EXPECT_EQ(small.clientWidth, 275);
  EXPECT_EQ(small.clientHeight, 275);
  // 600 x 400 gives 650 x 450, which is 50 more each way, while 100 x 80 gives 275 x 275.
  const tv::ViewerSize large = tv::ViewerSizeFor(600, 400);
  EXPECT_EQ(large.clientWidth, 650);
  EXPECT_EQ(large.clientHeight, 450);
}

}  // namespace
