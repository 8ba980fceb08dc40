// The "Versions" tab's rows and clipboard text.
#include <gtest/gtest.h>

#include "TvVersionsTab.h"

namespace {

TEST(VersionsTabTest, RowsAndClipboardText) {
  const auto rows = tv::VersionsTabRows(L"R14");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, tv::VersionsRowKind::Title);
  EXPECT_EQ(rows[0].name, L"Tonvera Versions");
  EXPECT_EQ(rows[1].name, L"Tonvera Tunemill");
  EXPECT_EQ(rows[1].value, L"R14");
  EXPECT_EQ(rows[2].kind, tv::VersionsRowKind::Link);
  EXPECT_EQ(rows[2].name, L"Support Link");
  EXPECT_EQ(rows[2].value.rfind(L"http://", 0), 0u);
  // Title and link rows give nothing; an empty version still gives its lines.
  EXPECT_EQ(tv::VersionsClipboardText(rows), L"Tonvera Tunemill\r\nR14\r\n");
  EXPECT_EQ(tv::VersionsClipboardText(tv::VersionsTabRows(L"")), L"Tonvera Tunemill\r\n\r\n");
}

}  // namespace
