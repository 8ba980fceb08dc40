// Drive labels and the type names of extensions without a class.
#include <gtest/gtest.h>

#include "TvBatchTexts.h"

namespace {

// Each case gives a volume label, a drive-type number and the expected text. A non-empty label
// wins over the type. Types 0 and 1 have no kind name, so they fall back to the root path itself.
TEST(BatchTextsTest, DriveLabelsUseTheVolumeLabelElseTheKindElseTheRoot) {
  struct Case {
    const wchar_t* label;
    unsigned type;
    const wchar_t* text;
  } cases[] = {
      {L"Music", 3, L"Music (D:)"},           {L"", 2, L"Removable Disk (D:)"}, {L"", 3, L"Hard Disk (D:)"},
      {L"", 4, L"Network Drive (D:)"},        {L"", 5, L"CD-ROM Drive (D:)"},   {L"", 6, L"RAM Disk (D:)"},
      {L"", 0, L"D:\\"},                      {L"", 1, L"D:\\"},
  };
  // Streaming c.type names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(c.text, tv::DriveLabelText(c.label, c.type, L"D:\\")) << c.type;
}

TEST(BatchTextsTest, TypeNamesWithoutAClassAreTheLoweredExtensionAndFile) {
  EXPECT_EQ(L"mp3 File", tv::FallbackTypeName(L".MP3"));
  EXPECT_EQ(L"flac File", tv::FallbackTypeName(L".flac"));
  EXPECT_EQ(L"File", tv::FallbackTypeName(L"."));
  // Only A to Z are lowered, so the non-ASCII capital keeps its case while the U becomes u.
  EXPECT_EQ(L"\u00c4u File", tv::FallbackTypeName(L".\u00c4U"));  // A-Z only
}

}  // namespace
