// The value list rows of one view: title, notice, standard rows, the other
// elements by name, the album-art part of the single view.
#include <gtest/gtest.h>

#include "TagTestFiles.h"
#include "TvTagRows.h"

namespace {

// Collects the row names in order, so a test can compare the whole layout of a view with one
// vector.
std::vector<std::wstring> Names(const std::vector<tv::TagRow>& rows) {
  std::vector<std::wstring> names;
  for (const tv::TagRow& row : rows) names.push_back(row.name);
  return names;
}

TEST(TagRows, TitleTexts) {
  // With no single view the title counts the files; the single view shows the file name without
  // folder or extension, and a nonzero index adds a one-based position, so index 1 of 3 reads
  // "[2/3]". Every expected title ends with a space.
  EXPECT_EQ(tv::TagPageTitle(false, L"", 0, 3), L"Tonvera: ID-Tags From 3 Files ");
  EXPECT_EQ(tv::TagPageTitle(true, L"C:\\Music\\Song.wav", 0, 1), L"Tonvera: 'Song' ID-Tag ");
  EXPECT_EQ(tv::TagPageTitle(true, L"C:\\Music\\Song.wav", 1, 3), L"Tonvera: 'Song' ID-Tag [2/3] ");
  // A 40-character stem is expected cut to its first 33 characters plus "...", while the
  // 33-character stem below stays whole.
  const std::wstring longName(40, L'x');
  EXPECT_EQ(tv::TagPageTitle(true, L"C:\\" + longName + L".wav", 0, 1),
            L"Tonvera: '" + std::wstring(33, L'x') + L"...' ID-Tag ");
  EXPECT_EQ(tv::TagPageTitle(true, L"C:\\" + std::wstring(33, L'y') + L".wav", 0, 1),
            L"Tonvera: '" + std::wstring(33, L'y') + L"' ID-Tag ");
}

TEST(TagRows, EmptyRecordShowsTheNoticeAboveSevenEmptyStandardRows) {
  // The expected nine rows are the title, the notice at index 1, then the seven standard names in
  // this order, all with empty values.
  const auto rows = tv::BuildTagRows(clTagList(), false, L"", 0, 0);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[1].kind, tv::kTagRowNotice);
  EXPECT_EQ(rows[1].name, L"  <Contains no ID-Tags>");
  const wchar_t* standard[] = {L"Artist", L"Title", L"Album", L"Track", L"Year", L"Genre", L"Comment"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rows[2 + i].kind, tv::kTagRowValue);
    EXPECT_EQ(rows[2 + i].name, standard[i]);
    EXPECT_EQ(rows[2 + i].value, L"");
  }
}

TEST(TagRows, StandardRowsKeepTheFilesCaseOthersSortedFolded) {
  // A picture is added, but this is not the single view, so no album-art part follows. The
  // expected 11 rows are the title, the seven standard rows (keeping the file's spelling for
  // artist and TITLE), then the other names sorted without regard to case. No notice row appears
  // once the record has an element.
  clTagList tags = Tags({{L"zeta", L"z"}, {L"TITLE", L"Song"}, {L"Mood", L"calm"}, {L"album artist", L"A\rB"},
                         {L"artist", L"Someone"}});
  AddPicture(tags, L"_albumart_1_Front Album Cover", 1);
  const auto rows = tv::BuildTagRows(tags, false, L"", 0, 2);
  EXPECT_EQ(Names(rows), (std::vector<std::wstring>{L"Tonvera: ID-Tags From 2 Files ", L"artist", L"TITLE", L"Album",
                                                    L"Track", L"Year", L"Genre", L"Comment", L"album artist",
                                                    L"Mood", L"zeta"}));
  EXPECT_EQ(rows[1].value, L"Someone");
  EXPECT_EQ(rows[8].value, L"A; B");  // several values on one line
}

TEST(TagRows, SingleViewEndsWithTheAlbumArtPart) {
  clTagList tags = Tags({{L"Title", L"Song"}});
  AddPicture(tags, L"_albumart_2_Back Album Cover", 2);
  AddPicture(tags, L"_albumart_1_Front Album Cover", 1);
  AddPicture(tags, L"_albumart_4", 4);  // after the gap: not shown
  // Expected are the title, seven standard rows, an empty spacer at 8, the "Album Art" heading,
  // pictures 1 and 2 ordered by number though added as 2 then 1, and a plain row carrying the add
  // button. Picture 4 is left out because number 3 is missing.
  const auto rows = tv::BuildTagRows(tags, true, L"C:\\a\\Song.wav", 0, 1);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[8].name, L"");
  EXPECT_EQ(rows[9].name, L"Album Art");
  EXPECT_EQ(rows[10].kind, tv::kTagRowPicture);
  EXPECT_EQ(rows[10].name, L"Art 1");
  EXPECT_EQ(rows[10].value, L"Front Album Cover");
  EXPECT_EQ(rows[10].button, L"View");
  EXPECT_EQ(rows[11].name, L"Art 2");
  EXPECT_EQ(rows[11].value, L"Back Album Cover");
  EXPECT_EQ(rows[12].button, L"Add Album Art");
  EXPECT_EQ(rows[12].kind, tv::kTagRowPlain);
}

TEST(TagRows, NoticeBlankedOnceAValueOrPictureIsThere) {
  // On an empty record the notice stays until a row has a value. Setting one standard row is
  // enough for NoticeToBlank to report it, and BlankNotice empties the notice row's name in place
  // rather than removing the row.
  auto rows = tv::BuildTagRows(clTagList(), true, L"C:\\a.wav", 0, 1);
  EXPECT_FALSE(tv::NoticeToBlank(rows));
  rows[3].value = L"x";
  EXPECT_TRUE(tv::NoticeToBlank(rows));
  tv::BlankNotice(rows);
  EXPECT_EQ(rows[1].name, L"");
}

TEST(TagRows, AddedEditRowGoesAboveTheAlbumArtPartOrAtTheEnd) {
  // The empty single view has the notice at 1, standard rows 2 to 8, spacer 9, heading 10 and the
  // add row 11. So the new edit row is expected at 9, pushing the spacer and heading down by one.
  auto single = tv::BuildTagRows(clTagList(), true, L"C:\\a.wav", 0, 1);
  const int at = tv::AddEditRow(single);
  EXPECT_EQ(at, 9);
  EXPECT_EQ(single[at].name, L"<edit>");
  EXPECT_EQ(single[at].value, L"<edit>");
  EXPECT_EQ(single[at + 1].name, L"");
  EXPECT_EQ(single[at + 2].name, L"Album Art");
  EXPECT_EQ(single[1].name, L"");  // notice blanked
  auto combined = tv::BuildTagRows(clTagList(), false, L"", 0, 2);
  const int last = tv::AddEditRow(combined);
  // The combined view has no album-art part, so the edit row is appended.
  EXPECT_EQ(last, static_cast<int>(combined.size()) - 1);
  EXPECT_EQ(combined.back().name, L"<edit>");
  // Both the placeholder and an empty name count as a row with no name yet.
  EXPECT_TRUE(tv::RowNameUnset(L"<edit>"));
  EXPECT_TRUE(tv::RowNameUnset(L""));
  EXPECT_FALSE(tv::RowNameUnset(L"Mood"));
}

TEST(TagRows, ValuesBetweenRecordAndList) {
  EXPECT_EQ(tv::ValueToList(L"a\rb\rc"), L"a; b; c");
  // Only "; " with its space splits a list value; "a;b" stays one value.
  EXPECT_EQ(tv::ValueFromList(L"a; b; c"), L"a\rb\rc");
  EXPECT_EQ(tv::ValueFromList(L"a;b"), L"a;b");
  // Escapes from several scripts, one of them beyond 16 bits and so a surrogate pair in a Windows
  // wstring, must survive the trip to the list form and back.
  const std::wstring scripts = L"\u0391\u03b8\u03ae\u03bd\u03b1\r\u6771\u4eac\r\U0001F3B5\r\u05e9\u05dc\u05d5\u05dd";
  EXPECT_EQ(tv::ValueFromList(tv::ValueToList(scripts)), scripts);
}

TEST(TagRows, PictureRowNumbers) {
  // Only "Art " followed by digits yields a number; anything else gives 0.
  EXPECT_EQ(tv::PictureRowNumber(L"Art 3"), 3);
  EXPECT_EQ(tv::PictureRowNumber(L"Art 12"), 12);
  EXPECT_EQ(tv::PictureRowNumber(L"Art "), 0);
  EXPECT_EQ(tv::PictureRowNumber(L"Artist"), 0);
  // In the empty combined view row 2 is the first standard row and may be removed; the title row
  // and an index past the end may not.
  EXPECT_TRUE(tv::RowRemovable(tv::BuildTagRows(clTagList(), false, L"", 0, 2), 2));
  EXPECT_FALSE(tv::RowRemovable(tv::BuildTagRows(clTagList(), false, L"", 0, 2), 0));
  EXPECT_FALSE(tv::RowRemovable(tv::BuildTagRows(clTagList(), false, L"", 0, 2), 99));
}

}  // namespace
