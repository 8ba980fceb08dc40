/*
 * Tests list files: files of paths, one per line with two bytes per character, made in the
 * temporary folder under a chosen name prefix or written through an open clTvFile. They are read
 * back into a vector and compared byte for byte with ListFileBytes. Reading must accept foreign
 * lists with any line end, and a list that cannot be opened raises a retry prompt. A last test
 * checks the command line that hands a list to the front end in the program's folder.
 */
#include <gtest/gtest.h>

#include "FilesTestSupport.h"
#include "TvFileSystem.h"
#include "TvListFile.h"
#include "TvListFileIo.h"
#include "TvPath.h"
#include "TvTempFile.h"

using namespace tv;

namespace {

class ListFiles : public testing::Test {
 protected:
  tvtest::TempFolder folder{L"tvfiles"};
};

}  // namespace

TEST_F(ListFiles, RoundTripThroughARealFileWithNonAsciiAndLongPaths) {
  std::wstring longPath = folder.Path();
  while (longPath.size() < 400) longPath += std::wstring(50, L'\u00e4') + L"\\";
  longPath += L"Song.mp3";
  const std::vector<std::wstring> paths = {
      folder / L"\u65e5\u672c\u8a9e.flac",
      longPath,
      folder / L"\U0001F3B5 \u0416.wav",
      L"C:\\Music\\a.mp3",
  };
  // Not the shell's "TvS": its tests compare the TvS files in the shared
  // temporary folder before and after a launch.
  const std::wstring list = MakeListFile(paths, L"TvL", false);
  ASSERT_FALSE(list.empty());
  // The made file's name begins with the requested prefix.
  EXPECT_EQ(PathFileName(list).substr(0, 3), L"TvL");
  EXPECT_EQ(tvtest::ReadFileBytes(list), ListFileBytes(paths));  // exactly the format, no mark

  std::vector<std::wstring> read;
  // With false as the third argument no prompt is involved, and the read must return every path in
  // order.
  EXPECT_TRUE(ReadListFile(list, &read, false));
  EXPECT_EQ(read, paths);
  EXPECT_TRUE(FileDelete(list));
}

TEST_F(ListFiles, ThreePathsAreThreeLinesInTheirOrder) {
  const std::vector<std::wstring> paths = {L"C:\\z.mp3", L"C:\\a.mp3", L"C:\\m.mp3"};
  const std::wstring list = MakeListFile(paths, L"TMP", true);
  ASSERT_FALSE(list.empty());
  const std::string bytes = tvtest::ReadFileBytes(list);
  // Each path has 8 characters of two bytes, plus a four-byte line end per line: 2 × 24 + 3 × 4 =
  // 60 bytes.
  EXPECT_EQ(bytes.size(), 2 * (8 + 8 + 8) + 3 * 4u);
  EXPECT_EQ(bytes, ListFileBytes(paths));
  FileDelete(list);
}

TEST_F(ListFiles, WritesEntriesThroughAnOpenFile) {
  const std::wstring path = folder / L"list.tmp";
  clTvFile file;
  ASSERT_TRUE(file.Create(path, false));
  // WriteListEntry appends one line, and WriteListFile continues after it in the same file.
  EXPECT_TRUE(WriteListEntry(file, L"C:\\one.mp3"));
  EXPECT_TRUE(WriteListFile(file, {L"C:\\two.mp3", L"C:\\three.mp3"}));
  file.Close();
  EXPECT_EQ(tvtest::ReadFileBytes(path), ListFileBytes({L"C:\\one.mp3", L"C:\\two.mp3", L"C:\\three.mp3"}));

  clTvFile readOnly;
  ASSERT_TRUE(readOnly.OpenRead(path, false));
  // A file opened only for reading makes the write fail.
  EXPECT_FALSE(WriteListFile(readOnly, {L"C:\\x.mp3"}));
}

TEST_F(ListFiles, ReadingAForeignListAcceptsAnyLineEnd) {
  const std::wstring path = folder / L"foreign.lst";
  // Mixes a lone CR, a lone LF and a CRLF with no final line end, and adds no mark.
  const std::wstring text = L"C:\\a.mp3\rC:\\b.mp3\n\r\nC:\\c.mp3";
  std::string bytes;
  // Encodes each character as two bytes, low byte first.
  for (wchar_t c : text) {
    bytes.push_back(char(c & 0xFF));
    bytes.push_back(char(c >> 8));
  }
  tvtest::WriteFileBytes(path, bytes);
  std::vector<std::wstring> read;
  EXPECT_TRUE(ReadListFile(path, &read, false));
  // No empty entry comes out of the line-end sequence between b and c.
  EXPECT_EQ(read, (std::vector<std::wstring>{L"C:\\a.mp3", L"C:\\b.mp3", L"C:\\c.mp3"}));
}

TEST_F(ListFiles, AMissingListAsksRetryAndGivesNoPaths) {
  // The scripted prompt answers its one question with false, so the read stops after a single box.
  tvtest::ScriptedPrompt prompt({false});
  tv::clScopedFilePrompt use(prompt);
  const std::wstring path = folder / L"gone.tmp";
  // Pre-filled, so the test proves that a failed read clears the output.
  std::vector<std::wstring> read = {L"stale"};
  EXPECT_FALSE(ReadListFile(path, &read, true));
  EXPECT_TRUE(read.empty());
  ASSERT_EQ(prompt.boxes.size(), 1u);
  EXPECT_EQ(prompt.boxes[0].text, L"Unable to open '" + path + L"'");
  EXPECT_EQ(prompt.boxes[0].caption, L"File Read Error");
}

TEST_F(ListFiles, AnEmptySelectionMakesAnEmptyList) {
  // An empty selection still makes a file, with zero bytes and no mark.
  const std::wstring list = MakeListFile({}, L"TMP", false);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(FileSizeByName(list), 0u);
  std::vector<std::wstring> read;
  EXPECT_TRUE(ReadListFile(list, &read, false));
  EXPECT_TRUE(read.empty());
  FileDelete(list);
}

TEST_F(ListFiles, CommandLineForTheProgramFolder) {
  const std::wstring list = L"C:\\users\\me\\Temp\\TvS2F.tmp";
  const std::wstring own = FolderOfModule(nullptr);
  // Both the executable path and the list path are quoted, with the list passed in the
  // -list_to_conv= argument.
  EXPECT_EQ(FrontEndCommandLine(own, list), L"\"" + own + L"Tunemill.exe\" -list_to_conv=\"" + list + L"\"");
}
