// The batch converter window's rules that need no window: file rows, their
// order and status line, the start folder and the stored placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TvBatchStart.h"
#include "TvFileRows.h"
#include "TvFilterRows.h"

namespace {

// Only the folder and the last extension are cut. A dot in a folder name such as M.dir is not an
// extension, and a name that is only an extension leaves empty text.
TEST(BatchRowsTest, ListedNameCutsTheLastExtensionOnly) {
  EXPECT_EQ(tv::ListedName(L"C:\\M\\Track.01.flac"), L"Track.01");
  EXPECT_EQ(tv::ListedName(L"C:\\M\\README"), L"README");
  EXPECT_EQ(tv::ListedName(L"C:\\M.dir\\README"), L"README");
  EXPECT_EQ(tv::ListedName(L"C:\\M\\.wav"), L"");
}

TEST(BatchRowsTest, RowsSortByEachColumnAndHeaderClicksFlipTheDirection) {
  // The fields run path, size, type name and date. Names and types differ in case on purpose.
  std::vector<tv::FileRow> rows = {
      {L"C:\\b.wav", 300, L"WAVE Audio", 20},
      {L"C:\\A.flac", 100, L"flac File", 30},
      {L"C:\\c.mp3", 200, L"MPEG Audio", 10},
  };
  // The results are indices into rows, not rows. Ascending by name gives A.flac (1), b.wav (0),
  // c.mp3 (2), and descending reverses that.
  EXPECT_EQ(tv::SortedRowOrder(rows, tv::kColumnName, false), (std::vector<size_t>{1, 0, 2}));
  EXPECT_EQ(tv::SortedRowOrder(rows, tv::kColumnName, true), (std::vector<size_t>{2, 0, 1}));
  EXPECT_EQ(tv::SortedRowOrder(rows, tv::kColumnSize, false), (std::vector<size_t>{1, 2, 0}));
  // Type order puts flac File before MPEG Audio and WAVE Audio, so this comparison ignores case. A
  // plain code-point order would put the lowercase f last and give 2, 0, 1.
  EXPECT_EQ(tv::SortedRowOrder(rows, tv::kColumnType, false), (std::vector<size_t>{1, 2, 0}));
  // Descending by date: 30, 20, 10 are at indices 1, 0, 2.
  EXPECT_EQ(tv::SortedRowOrder(rows, tv::kColumnDate, true), (std::vector<size_t>{1, 0, 2}));

  tv::SortState state;  // name ascending at first
  // The default state is already name ascending, so a click on Name flips it to descending.
  state = tv::ClickHeader(state, tv::kColumnName);
  EXPECT_TRUE(state.descending);
  // A click on another column switches to that column and starts it ascending, whatever the old
  // direction was.
  state = tv::ClickHeader(state, tv::kColumnSize);
  EXPECT_EQ(state.column, tv::kColumnSize);
  EXPECT_FALSE(state.descending);
  // A second click on the same column flips its direction.
  state = tv::ClickHeader(state, tv::kColumnSize);
  EXPECT_TRUE(state.descending);
}

TEST(BatchRowsTest, StatusTextCountsShownAndCheckedFiles) {
  tv::RegionalSettings regional;
  std::vector<tv::FileRow> rows;
  // With no rows there is no selected part, only the count and the folder.
  EXPECT_EQ(tv::BatchStatusText(rows, L"C:\\M\\", regional), L"0 Audio Files Shown in Folder: C:\\M\\");
  // The fifth field is the check. This row is checked and has size 0.
  rows.push_back({L"C:\\M\\a.wav", 0, L"", 0, true});
  // The shown total is left out while it is 0, but the selected part always carries its total,
  // here the text for 0.
  EXPECT_EQ(tv::BatchStatusText(rows, L"C:\\M\\", regional),
            L"1 Audio Files Shown, 1 Files Selected (" + tv::SizeToText(0, false, regional) + L") in Folder: C:\\M\\");
  rows.push_back({L"C:\\M\\b.wav", 2048, L"", 0, false});
  // Adding the unchecked 2048-byte row makes the shown total 2048, so it now appears. The selected
  // total stays 0 because only the empty file is checked.
  EXPECT_EQ(tv::BatchStatusText(rows, L"C:\\M\\", regional),
            L"2 Audio Files Shown (" + tv::SizeToText(2048, false, regional) + L"), 1 Files Selected (" +
                tv::SizeToText(0, false, regional) + L") in Folder: C:\\M\\");
}

TEST(BatchStartTest, StartFolderIsTheTrimmedRestOfTheCommandLine) {
  struct Case {
    const wchar_t* commandText;
    const wchar_t* folder;
  };
  const Case cases[] = {
      {L"\"C:\\Tonvera\\TVXFileSelector.exe\" C:\\My Music\\", L"C:\\My Music\\"},
      {L"\"C:\\Tonvera\\TVXFileSelector.exe\"   D:\\A  ", L"D:\\A"},
      {L"TVXFileSelector.exe C:\\x", L"C:\\x"},
      {L"TVXFileSelector.exe", L""},
      {L"\"C:\\Tonvera\\TVXFileSelector.exe\"", L""},
      {L"\"C:\\Tonvera\\TVXFileSelector.exe\" \"C:\\Quoted\"", L"\"C:\\Quoted\""},  // quotes are kept
  };
  // The first token, quoted or not, is dropped and the rest is trimmed of spaces. Inner spaces and
  // any quotes stay.
  for (const Case& c : cases) EXPECT_EQ(tv::BatchStartFolder(c.commandText), c.folder);
  // Each step is a prefix ending at a backslash, from the drive root down. A missing trailing
  // backslash is added, as with C:\Music.
  EXPECT_EQ(tv::StartFolderSteps(L"C:\\Music\\Rock\\"),
            (std::vector<std::wstring>{L"C:\\", L"C:\\Music\\", L"C:\\Music\\Rock\\"}));
  EXPECT_EQ(tv::StartFolderSteps(L"C:\\Music"), (std::vector<std::wstring>{L"C:\\", L"C:\\Music\\"}));
  // A quoted argument matches no tree item: its first step is not a drive.
  EXPECT_EQ(tv::StartFolderSteps(L"\"C:\\Quoted\"")[0], L"\"C:\\");
}

TEST(BatchStartTest, StoredPlacementAndDivider) {
  // The rectangle is X, Y, width and height, checked against a 1024 by 768 screen.
  EXPECT_TRUE(tv::UseStoredPlacement({10, 10, 400, 300}, 1024, 768));
  EXPECT_FALSE(tv::UseStoredPlacement({0, 10, 400, 300}, 1024, 768));  // X = 0: maximised
  EXPECT_FALSE(tv::UseStoredPlacement({10, 0, 400, 300}, 1024, 768));
  // X and Y must lie strictly inside the screen: 1024 for X and 768 for Y are rejected just as 0
  // is.
  EXPECT_FALSE(tv::UseStoredPlacement({1024, 10, 400, 300}, 1024, 768));
  EXPECT_FALSE(tv::UseStoredPlacement({10, 768, 400, 300}, 1024, 768));
  // A width or a height of 50 is too small, while 400 and 300 pass.
  EXPECT_FALSE(tv::UseStoredPlacement({10, 10, 50, 300}, 1024, 768));
  EXPECT_FALSE(tv::UseStoredPlacement({10, 10, 400, 50}, 1024, 768));
  // A stored 0 becomes 400 for a span of 1200.
  EXPECT_EQ(tv::EffectiveDivider(0, 1200), 400);
  // A small divider of 30 is raised to 100, and 250 is kept as it is.
  EXPECT_EQ(tv::EffectiveDivider(30, 1200), 100);
  EXPECT_EQ(tv::EffectiveDivider(250, 1200), 250);
}

}  // namespace

namespace {

TEST(BatchFilterRowsTest, RowsAreSortedTextsThatApplyBackToTheirEntries) {
  std::vector<tv::AudioTypeEntry> entries = {
      {L".wav", L"WAVE Audio", false}, {L".flac", L"flac audio", true}, {L".bwf", L"Broadcast WAVE", false}};
  // Rows are sorted by description without regard to case (Broadcast, flac, WAVE), and the text is
  // the description, three spaces and the extension in parentheses.
  std::vector<tv::FilterRow> rows = tv::MakeFilterRows(entries);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, L"Broadcast WAVE   (.bwf)");
  EXPECT_EQ(rows[1].text, L"flac audio   (.flac)");
  EXPECT_EQ(rows[2].text, L"WAVE Audio   (.wav)");
  // included is the inverse of excluded: .flac was excluded, so its row is not included.
  EXPECT_FALSE(rows[1].included);
  // "Exclude All" then OK: every entry excluded.
  for (tv::FilterRow& row : rows) row.included = false;
  // Rows map back to their own entries despite the sort. Excluding every row therefore excludes
  // every entry.
  tv::ApplyFilterRows(rows, entries);
  for (const tv::AudioTypeEntry& entry : entries) EXPECT_TRUE(entry.excluded);
  // rows[2] is WAVE Audio, which is entries[0], so only that entry is included again.
  rows[2].included = true;
  tv::ApplyFilterRows(rows, entries);
  EXPECT_FALSE(entries[0].excluded);
}

}  // namespace
