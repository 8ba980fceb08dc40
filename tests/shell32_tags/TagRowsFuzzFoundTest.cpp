// Faults the native fuzz run of the tag editor's rows found, kept here as
// cases of the Windows build.
#include <gtest/gtest.h>

#include "TagTestFiles.h"
#include "TvTagRows.h"

namespace {

// A picture description is any text a tagger wrote, line breaks included;
// the value list shows one line per row, as it does for several values.
TEST(TagRowsFuzzFound, APictureDescriptionWithLineBreaksShowsOnOneLine) {
  clTagList tags = Tags({{L"Title", L"Song"}});
  AddPicture(tags, L"_albumart_1_Front\rAlbum Cover", 1);
  const auto rows = tv::BuildTagRows(tags, true, L"C:\\a\\Song.wav", 0, 1);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[10].kind, tv::kTagRowPicture);
  EXPECT_EQ(rows[10].name, L"Art 1");
  EXPECT_EQ(rows[10].value, L"Front; Album Cover");
}

}  // namespace
