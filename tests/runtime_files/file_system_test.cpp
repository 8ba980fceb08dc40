/*
 * Checks the free file functions against the real disk, inside a temporary folder held by the
 * fixture. The tests cover existence and folder detection, size and write time by name, deleting
 * and moving read-only files, setting and clearing attribute bits, and the program's own folder. A
 * last test switches the file calls to the ANSI route and shows that names within the limits still
 * work there. It also shows that paths over 260 characters, or holding characters the code page
 * cannot carry, are refused.
 */
#include <gtest/gtest.h>

#include "FilesTestSupport.h"
#include "TvCodePage.h"
#include "TvFile.h"
#include "TvFileSystem.h"
#include "TvFolder.h"

using namespace tv;

namespace {

// Each test gets its own fixture instance, so every test starts with its own temporary folder.
class FileSystem : public testing::Test {
 protected:
  tvtest::TempFolder folder{L"tvfiles"};
};

// Reads attributes straight from the platform, past the routines under test, so the checks do not
// depend on them.
DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

}  // namespace

TEST_F(FileSystem, ExistsTellsFilesFoldersAndDriveRoots) {
  tvtest::WriteFileBytes(folder / L"a.txt", "x");
  struct Case {
    std::wstring path;
    bool exists, isFolder;
  } cases[] = {
      {folder / L"a.txt", true, false},
      {folder / L"missing.txt", false, false},
      {folder.Path(), true, true},  // a folder with its trailing backslash
      {folder.Path().substr(0, folder.Path().size() - 1), true, true},
      {L"C:", true, true},
      {L"C:\\", true, true},
      {folder / L"*", false, false},  // a wildcard never "exists"
      {folder / L"a.tx?", false, false},
      {L"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    // Starts at the opposite of the expected value, so each case proves that FileExists writes the
    // flag. This holds for missing paths too, where it must come back false.
    bool isFolder = !c.isFolder;
    EXPECT_EQ(FileExists(c.path, &isFolder), c.exists);
    EXPECT_EQ(isFolder, c.isFolder);
  }
}

TEST_F(FileSystem, SizeAndTimeByName) {
  tvtest::WriteFileBytes(folder / L"five.bin", "12345");
  EXPECT_EQ(FileSizeByName(folder / L"five.bin"), 5u);
  EXPECT_EQ(FileSizeByName(folder / L"none.bin"), 0u);
  EXPECT_NE(FileLastWriteTime(folder / L"five.bin"), 0u);
  EXPECT_EQ(FileLastWriteTime(folder / L"none.bin"), 0u);
}

TEST_F(FileSystem, DeletesAReadOnlyFileAfterOneRetry) {
  const std::wstring path = folder / L"readonly.txt";
  tvtest::WriteFileBytes(path, "keep?");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  // As a second try the attribute is left alone and the delete refused.
  EXPECT_FALSE(FileDelete(path, true));
  EXPECT_TRUE(tvtest::FileExists(path));
  // Called plainly, the delete gets past the read-only attribute that stopped the call above.
  EXPECT_TRUE(FileDelete(path));
  EXPECT_FALSE(tvtest::FileExists(path));
  // A path that no longer exists reports failure rather than success.
  EXPECT_FALSE(FileDelete(path));  // nothing left to delete
}

TEST_F(FileSystem, MoveReplacesAnExistingFileEvenReadOnly) {
  const std::wstring from = folder / L"new.bin";
  const std::wstring to = folder / L"old.bin";
  for (DWORD targetAttributes : {DWORD(FILE_ATTRIBUTE_NORMAL), DWORD(FILE_ATTRIBUTE_READONLY)}) {
    SCOPED_TRACE(targetAttributes);
    tvtest::WriteFileBytes(from, "new content");
    // The previous round left the target read-only, so it is made writable before the helper
    // overwrites it. In the first round the target may not exist yet, and this call simply fails.
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    tvtest::WriteFileBytes(to, "old");
    SetFileAttributesW(to.c_str(), targetAttributes);
    EXPECT_TRUE(FileMove(from, to));
    EXPECT_FALSE(tvtest::FileExists(from));
    EXPECT_EQ(tvtest::ReadFileBytes(to), "new content");
  }
  // A missing source makes the move fail and leaves the existing target as it was.
  EXPECT_FALSE(FileMove(folder / L"missing.bin", to));
  EXPECT_EQ(tvtest::ReadFileBytes(to), "new content");
}

TEST_F(FileSystem, MoveIntoAnotherFolder) {
  // The destination folder must exist, since the move is shown only into a folder made beforehand.
  ASSERT_TRUE(CreateFolderTree(folder / L"sub"));
  tvtest::WriteFileBytes(folder / L"m.bin", "m");
  EXPECT_TRUE(FileMove(folder / L"m.bin", folder / L"sub\\m2.bin"));
  EXPECT_EQ(tvtest::ReadFileBytes(folder / L"sub\\m2.bin"), "m");
}

TEST_F(FileSystem, SetsAndClearsAttributeBits) {
  const std::wstring path = folder / L"attr.txt";
  tvtest::WriteFileBytes(path, "a");
  // The second argument holds the bits to set and the third the bits to clear, as the calls below
  // show.
  ASSERT_TRUE(FileSetAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 0));
  EXPECT_EQ(Attributes(path) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // Clearing one bit leaves the other set bit in place.
  ASSERT_TRUE(FileSetAttributes(path, 0, FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Attributes(path) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(FileSetAttributes(path, 0, FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Attributes(path) & FILE_ATTRIBUTE_READONLY, 0u);
  // A missing path makes the attribute change fail.
  EXPECT_FALSE(FileSetAttributes(folder / L"missing", FILE_ATTRIBUTE_READONLY, 0));
}

TEST_F(FileSystem, FolderOfTheProgram) {
  // Passing nullptr names the running executable, as it does for GetModuleFileNameW below.
  const std::wstring own = FolderOfModule(nullptr);
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.back(), L'\\');
  wchar_t name[MAX_PATH];
  GetModuleFileNameW(nullptr, name, MAX_PATH);
  // rfind at position 0 returns 0 only when the executable's full path begins with the returned
  // folder.
  EXPECT_EQ(std::wstring(name).rfind(own, 0), 0u);
}

// The older platform family's route: paths through the ANSI code page, with
// nothing beyond the limits and nothing the code page cannot carry.
TEST_F(FileSystem, AnsiRouteCarriesOnlyShortCodePagePaths) {
  // Switches to the ANSI calls and back in its destructor, so a failed ASSERT that leaves early
  // still restores the wide route for later tests.
  struct AnsiCalls {
    AnsiCalls() { SetAnsiFileCalls(true); }
    ~AnsiCalls() { SetAnsiFileCalls(false); }
  } ansi;
  EXPECT_FALSE(IsWidePlatform());

  const std::wstring path = folder / L"ansi.txt";
  clTvFile file;
  ASSERT_TRUE(file.Create(path, false));
  EXPECT_TRUE(file.WriteText(std::string("ansi"), false));
  file.Close();
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(FileSizeByName(path), 4u);
  ASSERT_TRUE(CreateFolderTree(folder / L"x\\y"));
  EXPECT_TRUE(FileMove(path, folder / L"x\\y\\moved.txt"));
  // The third argument true lists files only, so the single moved file is the first entry.
  clFolderEnum entries(folder / L"x\\y", L"*", true);
  ASSERT_TRUE(entries.Next());
  EXPECT_EQ(entries.Name(), L"moved.txt");
  EXPECT_TRUE(FileDelete(folder / L"x\\y\\moved.txt"));

  // Pads the folder path with 'l' up to exactly 300 characters; a 40-character folder gets 260 of
  // them.
  std::wstring longPath = folder.Path() + std::wstring(300 - folder.Path().size(), L'l');
  // A 300-character path exceeds the 260 limit, so LongPath gives an empty result and Create
  // fails.
  EXPECT_EQ(LongPath(longPath, 260), L"");
  EXPECT_FALSE(file.Create(longPath, false));

  const std::wstring foreign = folder / L"\u4e2d\u6587\u0416.txt";
  // Only when a round trip through the ANSI code page changes the name is its refusal checked. On
  // a code page that carries these characters, the check is skipped.
  if (AnsiToWide(WideToAnsi(foreign)) != foreign) {
    EXPECT_EQ(LongPath(foreign, 260), L"");
    EXPECT_FALSE(file.Create(foreign, false));
  }
}
