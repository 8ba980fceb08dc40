/*
 * Tests CreateFolderTree and the clFolderEnum enumerator on a temporary folder held by the
 * fixture. Folder creation must build every missing level, accept levels that already exist and
 * fail when a file blocks the path. The enumerator is checked for the entries it lists without dot
 * entries, its files-only flag and mask, the trailing backslash it adds to the folder, entry size
 * and time, and ending at once when the folder is empty or missing.
 */
#include <gtest/gtest.h>

#include <set>

#include "FilesTestSupport.h"
#include "TvFolder.h"

using namespace tv;

namespace {

class Folders : public testing::Test {
 protected:
  tvtest::TempFolder folder{L"tvfiles"};
};

// Drains the enumerator into a set, so order does not matter, and marks folders with a trailing
// backslash to tell them from files. For each entry it also checks that FullPath is Folder
// followed by Name.
std::set<std::wstring> Names(clFolderEnum& entries) {
  std::set<std::wstring> names;
  while (entries.Next()) {
    names.insert(entries.Name() + (entries.IsFolder() ? L"\\" : L""));
    EXPECT_EQ(entries.FullPath(), entries.Folder() + entries.Name());
  }
  return names;
}

}  // namespace

TEST_F(Folders, CreatesEveryMissingLevel) {
  const std::wstring deep = folder / L"a\\b\\c\\";
  // The trailing backslash on the requested path still yields the folder "c", checked below
  // without it.
  EXPECT_TRUE(CreateFolderTree(deep));
  EXPECT_TRUE(GetFileAttributesW((folder / L"a\\b\\c").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(CreateFolderTree(deep));  // existing levels count as success
  EXPECT_TRUE(CreateFolderTree(folder / L"a\\b\\d"));
  // A drive root already exists, so it counts as success.
  EXPECT_TRUE(CreateFolderTree(L"C:\\"));
  // An empty path is refused.
  EXPECT_FALSE(CreateFolderTree(L""));
}

TEST_F(Folders, AFileInTheWayIsNoFolder) {
  tvtest::WriteFileBytes(folder / L"blocker", "file");
  EXPECT_FALSE(CreateFolderTree(folder / L"blocker\\below"));
  // The failed call leaves nothing created below the blocking file.
  EXPECT_FALSE(tvtest::FileExists(folder / L"blocker\\below"));
}

TEST_F(Folders, EnumeratesEntriesWithoutDotEntries) {
  ASSERT_TRUE(CreateFolderTree(folder / L"sub"));
  tvtest::WriteFileBytes(folder / L"one.mp3", "1");
  tvtest::WriteFileBytes(folder / L"two.wav", "22");
  tvtest::WriteFileBytes(folder / L"\u00e9\u6b4c.mp3", "3");

  clFolderEnum all(folder.Path());
  EXPECT_EQ(Names(all), (std::set<std::wstring>{L"sub\\", L"one.mp3", L"two.wav", L"\u00e9\u6b4c.mp3"}));
  EXPECT_FALSE(all.Next());  // stays at its end

  // The third argument true leaves out folders, so "sub" is missing from the result.
  clFolderEnum filesOnly(folder.Path(), L"*", true);
  EXPECT_EQ(Names(filesOnly), (std::set<std::wstring>{L"one.mp3", L"two.wav", L"\u00e9\u6b4c.mp3"}));

  const std::wstring withoutBackslash = folder.Path().substr(0, folder.Path().size() - 1);
  clFolderEnum masked(withoutBackslash, L"*.mp3");
  // A folder given without its trailing backslash comes back with one.
  EXPECT_EQ(masked.Folder(), folder.Path());
  EXPECT_EQ(Names(masked), (std::set<std::wstring>{L"one.mp3", L"\u00e9\u6b4c.mp3"}));
}

TEST_F(Folders, EntryDetails) {
  tvtest::WriteFileBytes(folder / L"sized.bin", std::string(1234, 'x'));
  // A mask naming one file yields exactly that entry and then ends.
  clFolderEnum entries(folder.Path(), L"sized.bin");
  ASSERT_TRUE(entries.Next());
  EXPECT_EQ(entries.Size(), 1234u);
  EXPECT_NE(entries.LastWriteTime(), 0u);
  EXPECT_FALSE(entries.IsFolder());
  EXPECT_FALSE(entries.Next());
}

TEST_F(Folders, EmptyOrMissingFoldersEndAtOnce) {
  ASSERT_TRUE(CreateFolderTree(folder / L"empty"));
  clFolderEnum empty(folder / L"empty");
  EXPECT_FALSE(empty.Next());
  clFolderEnum missing(folder / L"missing");
  // A folder that does not exist is treated like an empty one rather than as an error.
  EXPECT_FALSE(missing.Next());
}
