// The command table, the buffer cut, the verbs and the pages' file order.
#include <gtest/gtest.h>

#include "TvShellMenu.h"

namespace {

// The verb lookup returns the command index for an exact, case-sensitive match and -1 for anything
// else, including a trailing space or an empty string.
TEST(ShellMenuTest, VerbsAreExact) {
  EXPECT_EQ(tv::ShellCommandForVerb(L"Convert_To"), 0);
  EXPECT_EQ(tv::ShellCommandForVerb(L"Edit_IDTag"), 1);
  EXPECT_EQ(tv::ShellCommandForVerb(L"convert_to"), -1);
  EXPECT_EQ(tv::ShellCommandForVerb(L"Edit_IDTag "), -1);
  EXPECT_EQ(tv::ShellCommandForVerb(L""), -1);
}

// CutToBuffer keeps at most size − 1 characters, leaving room for the terminator: size 10 gives
// the first 9 characters, and sizes 0 and 1 give an empty string.
TEST(ShellMenuTest, CutKeepsRoomForTheTerminator) {
  struct Case {
    size_t size;
    const wchar_t* expected;
  };
  const Case cases[] = {{0, L""}, {1, L""}, {10, L"Tonvera: "}, {11, L"Tonvera: C"}, {100, L"Tonvera: Convert Selected File(s) to..."}};
  const std::wstring text = tv::ShellCommandText(0, false);
  for (const Case& c : cases) EXPECT_EQ(tv::CutToBuffer(text, c.size), c.expected) << c.size;
  EXPECT_EQ(tv::CutToBuffer(L"abc", 4), L"abc");
  EXPECT_EQ(tv::CutToBuffer(L"abc", 3), L"ab");
}

// ShellCommandText(id, true) gives the verb and ShellCommandText(id, false) gives the help text;
// id 2 is past the table, so it gives empty text and ShellCommandAt(2) gives null.
TEST(ShellMenuTest, TextsByIdAndRequest) {
  EXPECT_EQ(tv::ShellCommandText(0, true), L"Convert_To");
  EXPECT_EQ(tv::ShellCommandText(1, true), L"Edit_IDTag");
  EXPECT_EQ(tv::ShellCommandText(1, false), L"Tonvera: Edit Audio ID Tag(s)");
  EXPECT_EQ(tv::ShellCommandText(2, false), L"");
  ASSERT_NE(tv::ShellCommandAt(1), nullptr);
  EXPECT_STREQ(tv::ShellCommandAt(1)->menuText, "Edit ID-Tag");
  EXPECT_EQ(tv::ShellCommandAt(0)->bitmapId, 203u);
  EXPECT_EQ(tv::ShellCommandAt(1)->bitmapId, 211u);
  EXPECT_EQ(tv::ShellCommandAt(2), nullptr);
}

// Only the tag command is launched with noWindow set.
TEST(ShellMenuTest, LaunchSettingsOfBothCommands) {
  const tv::ShellLaunchSetting& convert = tv::ShellLaunchFor(tv::kCommandConvert);
  EXPECT_STREQ(convert.program, L"Tunemill.exe");
  EXPECT_STREQ(convert.option, L"-list_to_conv");
  EXPECT_FALSE(convert.noWindow);
  EXPECT_STREQ(convert.failureMessage, "Error running Tunemill");
  const tv::ShellLaunchSetting& edit = tv::ShellLaunchFor(tv::kCommandEditTags);
  EXPECT_STREQ(edit.program, L"tipfetchinfo.exe");
  EXPECT_STREQ(edit.option, L"-edit_tags");
  EXPECT_TRUE(edit.noWindow);
  EXPECT_STREQ(edit.failureMessage, "Error running TipfetchInfo to display ID Tag Edit");
}

TEST(ShellMenuTest, SortFoldsOnlyAsciiLetters) {
  const std::vector<std::wstring> files = {L"C:\\b.wav", L"C:\\A.wav", L"C:\\_x.wav", L"C:\\\u00c9.wav",
                                           L"C:\\\u00e9.wav", L"C:\\a.wav", L"C:\\Z.wav"};
  // '_' (0x5F) sorts before the letters once they are folded to lower case
  // (0x61...); E and e with accent keep their code units (0xC9 < 0xE9).
  const std::vector<std::wstring> expected = {L"C:\\_x.wav", L"C:\\A.wav", L"C:\\a.wav", L"C:\\b.wav",
                                              L"C:\\Z.wav", L"C:\\\u00c9.wav", L"C:\\\u00e9.wav"};
  EXPECT_EQ(tv::SortedSelection(files), expected);
  // A path that is a prefix of another sorts first.
  EXPECT_EQ(tv::SortedSelection({L"C:\\ab", L"C:\\a"}), (std::vector<std::wstring>{L"C:\\a", L"C:\\ab"}));
}

}  // namespace
