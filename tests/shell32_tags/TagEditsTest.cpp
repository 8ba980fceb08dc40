// Edit records: ratings, reading and merging, commit, remove, clear all.
#include <gtest/gtest.h>

#include "TagTestFiles.h"
#include "TvTagEdits.h"

namespace {

// One input and the text expected for it, shared by both rating directions.
struct RatingCase {
  const wchar_t* from;
  const wchar_t* to;
};

// Screen values are the file value halved: 7 gives 3.5 and 9 gives 4.5; an empty value shows as 0.
TEST(TagEdits, RatingsToScreen) {
  for (const RatingCase& c : {RatingCase{L"7", L"3.5"}, RatingCase{L"10", L"5"}, RatingCase{L"0", L"0"},
                              RatingCase{L"", L"0"}, RatingCase{L"9", L"4.5"}})
    EXPECT_EQ(tv::RatingToScreen(c.from), c.to) << c.from;
}

// File values are the screen value doubled with the fraction dropped: 4.7 gives 9.4 and then 9,
// 2.49 gives 4.98 and then 4, and -1.5 gives -3. The leading number is taken from 2 stars, and
// text with no number gives 0.
TEST(TagEdits, RatingsToFile) {
  for (const RatingCase& c : {RatingCase{L"4", L"8"}, RatingCase{L"4.7", L"9"}, RatingCase{L"3.5", L"7"},
                              RatingCase{L"-1.5", L"-3"}, RatingCase{L"2 stars", L"4"}, RatingCase{L"x", L"0"},
                              RatingCase{L"0.1", L"0"}, RatingCase{L"2.49", L"4"}})
    EXPECT_EQ(tv::RatingToFile(c.from), c.to) << c.from;
}

// Three files share Album, but the second spells the name album in lower case, so the merge must
// match names regardless of case; the titles differ and every Rating is 7.
tv::clTagEdits ThreeFilesOneAlbum() {
  tv::clTagEdits edits;
  edits.Reset();
  edits.AddFile(L"C:\\m\\1.wav", Tags({{L"Album", L"Same"}, {L"Title", L"One"}, {L"Rating", L"7"}}));
  edits.AddFile(L"C:\\m\\2.wav", Tags({{L"album", L"Same"}, {L"Title", L"Two"}, {L"Rating", L"7"}}));
  edits.AddFile(L"C:\\m\\3.wav", Tags({{L"Album", L"Same"}, {L"Title", L"Three"}, {L"Rating", L"7"}}));
  return edits;
}

TEST(TagEdits, MergeShowsCommonValuesAndDifferent) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  // Record 0 is the combined view, followed by one record per file in the order the files were
  // added.
  ASSERT_EQ(edits.Records().size(), 4u);
  EXPECT_EQ(edits.Records()[0].key, L"<combined>");
  const clTagList& combined = edits.Combined().tags;
  EXPECT_EQ(ValueOf(combined, L"Album"), L"Same");
  EXPECT_EQ(ValueOf(combined, L"Title"), L"<different>");
  // Both the combined Rating and each file's own record hold the screen form, 7 halved to 3.5.
  EXPECT_EQ(ValueOf(combined, L"Rating"), L"3.5");
  EXPECT_EQ(ValueOf(edits.Record(L"C:\\m\\2.wav").tags, L"Rating"), L"3.5");
}

TEST(TagEdits, ElementOfOneFileOnlyIsDifferent) {
  // Both orders are tried, so neither the first file nor a later one alone decides the merged
  // value.
  for (bool inFirst : {true, false}) {
    tv::clTagEdits edits;
    edits.Reset();
    edits.AddFile(L"a", inFirst ? Tags({{L"Mood", L"calm"}}) : clTagList());
    edits.AddFile(L"b", inFirst ? clTagList() : Tags({{L"Mood", L"calm"}}));
    EXPECT_EQ(ValueOf(edits.Combined().tags, L"Mood"), L"<different>") << inFirst;
  }
}

TEST(TagEdits, HiddenElementsDroppedAlbumArtKeptEmptyValuesNotMerged) {
  // Hidden names are dropped from the record; album art stays in the record but not in the
  // combined view, and the empty Comment is not merged, which leaves Title alone.
  clTagList tags = Tags({{L"_cdtoc", L"1+2+3"}, {L"Title", L"x"}, {L"Comment", L""}});
  AddPicture(tags, L"_albumart_1", 1);
  AddPicture(tags, L"_riff_LIST", 2);
  tv::clTagEdits edits;
  edits.Reset();
  const tv::clTagEditRecord& record = edits.AddFile(L"a", tags);
  EXPECT_EQ(record.tags.Find(L"_cdtoc"), nullptr);
  EXPECT_EQ(record.tags.Find(L"_riff_LIST"), nullptr);
  EXPECT_NE(record.tags.Find(L"_albumart_1"), nullptr);
  EXPECT_EQ(edits.Combined().tags.Find(L"_albumart_1"), nullptr);
  EXPECT_EQ(edits.Combined().tags.Find(L"Comment"), nullptr);
  EXPECT_EQ(edits.Combined().tags.Count(), 1u);
}

TEST(TagEdits, CommitInCombinedViewReachesEveryFile) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  auto rows = tv::BuildTagRows(edits.Combined().tags, false, L"", 0, 3);
  for (tv::TagRow& row : rows)
    if (row.name == L"Title") row.value = L"Joined; Again";
  edits.Commit(rows, tv::kCombinedKey);
  for (int i = 1; i <= 3; ++i) {
    // Records 1 to 3 are the files; a "; " typed into a value is stored as a carriage return.
    EXPECT_EQ(ValueOf(edits.Records()[i].tags, L"Title"), L"Joined\rAgain");
    EXPECT_EQ(ValueOf(edits.Records()[i].tags, L"Album"), L"Same");
  }
}

TEST(TagEdits, CommitInSingleViewMakesCombinedDifferent) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  auto rows = tv::BuildTagRows(edits.Record(L"C:\\m\\1.wav").tags, true, L"C:\\m\\1.wav", 0, 3);
  for (tv::TagRow& row : rows)
    if (row.name == L"Album") row.value = L"Other";
  // Adds a Mood row that no file has, so after the commit only file 1 holds it and the combined
  // value becomes <different>.
  rows.insert(rows.begin() + 9, tv::TagRow{tv::kTagRowValue, L"Mood", L"calm", L""});
  edits.Commit(rows, L"C:\\m\\1.wav");
  EXPECT_EQ(ValueOf(edits.Combined().tags, L"Album"), L"<different>");
  EXPECT_EQ(ValueOf(edits.Combined().tags, L"Mood"), L"<different>");
  EXPECT_EQ(ValueOf(edits.Record(L"C:\\m\\2.wav").tags, L"Album"), L"Same");
}

TEST(TagEdits, CommitKeepsAlbumArt) {
  tv::clTagEdits edits;
  edits.Reset();
  clTagList tags = Tags({{L"Title", L"x"}});
  AddPicture(tags, L"_albumart_1_Media", 7);
  edits.AddFile(L"a", tags);
  // Commits the single view's rows unchanged; the picture must still be found, with 16 bytes of
  // data.
  edits.Commit(tv::BuildTagRows(edits.Record(L"a").tags, true, L"a", 0, 1), L"a");
  const clTagElement* picture = edits.Record(L"a").tags.Find(L"_albumart_1_Media");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->data.size(), 16u);
}

TEST(TagEdits, RemovePictureOneOfThreeRenumbers) {
  tv::clTagEdits edits;
  edits.Reset();
  clTagList tags;
  AddPicture(tags, L"_albumart_1_Front Album Cover", 1);
  AddPicture(tags, L"_albumart_2_Back Album Cover", 2);
  AddPicture(tags, L"_albumart_3", 3);
  edits.AddFile(L"a", tags);
  auto rows = tv::BuildTagRows(edits.Record(L"a").tags, true, L"a", 0, 1);
  int art1 = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == L"Art 1") art1 = static_cast<int>(i);
  // Row 0 is the title row, so a picture row that was found has an index above 0.
  ASSERT_GT(art1, 0);
  // RemoveRow returns the removed row's index here; the rows below move up and are renumbered, so
  // Art 1 now shows the back cover.
  EXPECT_EQ(edits.RemoveRow(rows, art1, L"a"), art1);
  EXPECT_EQ(rows[art1].name, L"Art 1");
  EXPECT_EQ(rows[art1].value, L"Back Album Cover");
  EXPECT_EQ(rows[art1 + 1].name, L"Art 2");
  const tv::clTagEditRecord& record = edits.Record(L"a");
  // Renumbering rewrites names, so all three old names are queued for deletion, and the two
  // survivors come back as 1 and 2 with their data unchanged.
  EXPECT_EQ(record.deletes, (std::vector<std::wstring>{L"_albumart_1_Front Album Cover",
                                                       L"_albumart_2_Back Album Cover", L"_albumart_3"}));
  ASSERT_EQ(record.tags.Count(), 2u);
  EXPECT_EQ(record.tags.At(0).name, L"_albumart_1_Back Album Cover");
  EXPECT_EQ(record.tags.At(0).data[0], 2);
  EXPECT_EQ(record.tags.At(1).name, L"_albumart_2");
  EXPECT_EQ(record.tags.At(1).data[0], 3);
}

TEST(TagEdits, RemoveInCombinedViewRemovesFromEveryRecord) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  auto rows = tv::BuildTagRows(edits.Combined().tags, false, L"", 0, 3);
  // In the combined view the removal reaches every record, the combined record included, and each
  // lists Album for deletion.
  EXPECT_EQ(edits.RemoveRow(rows, 3, tv::kCombinedKey), 3);  // Album
  for (const tv::clTagEditRecord& record : edits.Records()) {
    EXPECT_EQ(record.tags.Find(L"Album"), nullptr) << record.key.c_str();
    EXPECT_EQ(record.deletes, std::vector<std::wstring>{L"Album"});
  }
  EXPECT_EQ(edits.RemoveRow(rows, 0, tv::kCombinedKey), -1);  // the title row stays
}

TEST(TagEdits, RemoveInSingleViewDeletesFromThatFile) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  auto rows = tv::BuildTagRows(edits.Record(L"C:\\m\\2.wav").tags, true, L"C:\\m\\2.wav", 1, 3);
  // The deletion list keeps the file's own spelling, album, not the combined view's Album.
  edits.RemoveRow(rows, 3, L"C:\\m\\2.wav");  // the file's own "album"
  EXPECT_EQ(edits.Record(L"C:\\m\\2.wav").deletes, std::vector<std::wstring>{L"album"});
  EXPECT_TRUE(edits.Record(L"C:\\m\\1.wav").deletes.empty());
  EXPECT_EQ(ValueOf(edits.Combined().tags, L"Album"), L"<different>");
}

TEST(TagEdits, ClearAllSingleAndCombined) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  auto rows = tv::BuildTagRows(edits.Record(L"C:\\m\\1.wav").tags, true, L"C:\\m\\1.wav", 0, 3);
  // Clearing in the single view marks only that record, empties its tags and leaves no value rows.
  EXPECT_TRUE(edits.ClearAll(rows, L"C:\\m\\1.wav"));
  EXPECT_TRUE(edits.Record(L"C:\\m\\1.wav").clear);
  EXPECT_TRUE(edits.Record(L"C:\\m\\1.wav").tags.Empty());
  EXPECT_FALSE(edits.Record(L"C:\\m\\2.wav").clear);
  EXPECT_EQ(ValueOf(edits.Combined().tags, L"Album"), L"<different>");
  for (const tv::TagRow& row : rows) EXPECT_NE(row.kind, tv::kTagRowValue);
  EXPECT_FALSE(edits.ClearAll(rows, L"C:\\m\\1.wav"));  // nothing left to delete

  tv::clTagEdits all = ThreeFilesOneAlbum();
  auto combinedRows = tv::BuildTagRows(all.Combined().tags, false, L"", 0, 3);
  // In the combined view, ClearAll marks and empties every record.
  EXPECT_TRUE(all.ClearAll(combinedRows, tv::kCombinedKey));
  for (const tv::clTagEditRecord& record : all.Records()) {
    EXPECT_TRUE(record.clear);
    EXPECT_TRUE(record.tags.Empty());
  }
}

TEST(TagEdits, ValueChangedAgainstTheRecord) {
  tv::clTagEdits edits = ThreeFilesOneAlbum();
  const tv::clTagEditRecord& record = edits.Record(L"C:\\m\\1.wav");
  // Names match regardless of case and values do not; a missing element counts as changed even
  // against an empty value.
  EXPECT_FALSE(tv::TagValueChanged(record, L"title", L"One"));
  EXPECT_TRUE(tv::TagValueChanged(record, L"Title", L"one"));
  EXPECT_TRUE(tv::TagValueChanged(record, L"Mood", L""));
}

}  // namespace
