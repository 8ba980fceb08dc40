// The small text files beside the program: a file over the limit is refused
// by its size; a zero byte ends the text.
#include <gtest/gtest.h>

#include <string>

#include "FileBytes.h"
#include "TempFolder.h"
#include "TvSmallTextFile.h"

namespace {

TEST(SmallTextFileTest, ReadsUpToTheLimitAndRefusesMore) {
  tvtest::TempFolder folder(L"tvsmalltext");
  ASSERT_TRUE(folder.Ready());
  struct Case {
    const char* name;
    std::string bytes;
    size_t limit;
    std::wstring expected;
  } cases[] = {
      {"at the limit", "1.2.3\r\n", 7, L"1.2.3\r\n"},
      {"one byte over", "1.2.3\r\n", 6, L""},
      {"empty", "", 4, L""},
      {"zero byte ends", std::string("ab\0cd", 5), 5, L"ab"},
  };
  for (const Case& c : cases) {
    const std::wstring path = folder.File(L"text.txt");
    ASSERT_TRUE(tvtest::WriteFileBytes(path, c.bytes));
    EXPECT_EQ(tv::ReadSmallAnsiFile(path, c.limit), c.expected) << c.name;
  }
  EXPECT_EQ(tv::ReadSmallAnsiFile(folder.File(L"missing.txt"), 100), L"");
}

}  // namespace
