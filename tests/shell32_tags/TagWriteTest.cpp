// What a write sends and deletes: read -> edit on the rows -> commit -> write,
// against files kept in memory.
#include <gtest/gtest.h>

#include "TagTestFiles.h"
#include "TvTagWrite.h"

namespace {

// These paths are never touched on disk; they only key the in-memory files.
const std::wstring kA = L"C:\\m\\1.wav", kB = L"C:\\m\\2.wav", kC = L"C:\\m\\3.wav";

// Drives the edit cycle as the page would. It reads every file into edits, builds rows for one
// view, types into rows, commits that view and writes through files.
struct Session {
  clMemoryTagFiles files;
  tv::clTagEdits edits;
  // The view the rows belong to: kCombinedKey for all files, otherwise a file path.
  std::wstring key = tv::kCombinedKey;
  std::vector<tv::TagRow> rows;

  void Read() {
    // Reset first, then each file is added in the map's path order: kA, kB, kC.
    edits.Reset();
    for (const auto& file : files.files) {
      clTagList tags;
      files.ReadTags(file.first, tags);
      edits.AddFile(file.first, tags);
    }
    Show(tv::kCombinedKey);
  }
  void Show(const std::wstring& view) {
    key = view;
    const bool single = view != tv::kCombinedKey;
    // Any key but kCombinedKey is a single view, whose key is also the file path passed for the
    // title; the file count feeds the combined title.
    rows = tv::BuildTagRows(edits.Record(view).tags, single, view, 0, static_cast<int>(files.files.size()));
  }
  int Row(const std::wstring& name) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<int>(i);
    // A non-fatal failure; returning 0 lets the test go on against the title row instead of
    // indexing out of range.
    ADD_FAILURE() << "no row";
    return 0;
  }
  void Type(const std::wstring& name, const std::wstring& value) { rows[Row(name)].value = value; }
  std::wstring Write() {
    // The rows of the current view are committed first, then the call records are cleared so a
    // test sees only this write's calls. The result is the failure list, empty on success.
    edits.Commit(rows, key);
    files.deleteCalls.clear();
    files.setCalls.clear();
    files.changed.clear();
    return tv::WriteTagEdits(edits, files);
  }
};

Session ThreeFiles() {
  Session s;
  // Album agrees, Title and Comment differ, and only kA carries _cdtoc, which must survive every
  // write.
  s.files.files[kA] = Tags({{L"Album", L"Same"}, {L"Title", L"One"}, {L"Comment", L"c1"}, {L"_cdtoc", L"1+96"}});
  s.files.files[kB] = Tags({{L"Album", L"Same"}, {L"Title", L"Two"}, {L"Comment", L"c2"}});
  s.files.files[kC] = Tags({{L"Album", L"Same"}, {L"Title", L"Three"}, {L"Comment", L"c3"}});
  s.Read();
  return s;
}

TEST(TagWrite, ApplyWithoutEditsWritesNothing) {
  Session s = ThreeFiles();
  // Differing values show as the placeholder, equal ones as themselves.
  EXPECT_EQ(s.rows[s.Row(L"Title")].value, L"<different>");
  EXPECT_EQ(s.rows[s.Row(L"Album")].value, L"Same");
  // Committing rows nobody changed sends and deletes nothing, placeholder included.
  EXPECT_EQ(s.Write(), L"");
  EXPECT_TRUE(s.files.setCalls.empty());
  EXPECT_TRUE(s.files.deleteCalls.empty());
}

TEST(TagWrite, TitleTypedOverDifferentReachesAllThreeOthersUntouched) {
  Session s = ThreeFiles();
  s.Type(L"Title", L"Joined");
  EXPECT_EQ(s.Write(), L"");
  ASSERT_EQ(s.files.setCalls.size(), 3u);
  for (const auto& call : s.files.setCalls) {
    ASSERT_EQ(call.second.Count(), 1u);  // only the changed element; Comment stays "<different>"
    EXPECT_EQ(ValueOf(call.second, L"Title"), L"Joined");
  }
  for (const auto& file : s.files.files) EXPECT_EQ(ValueOf(file.second, L"Title"), L"Joined");
  EXPECT_EQ(ValueOf(s.files.files[kB], L"Comment"), L"c2");
  // kA's _cdtoc is never shown as a row, yet it survives the merge.
  EXPECT_EQ(ValueOf(s.files.files[kA], L"_cdtoc"), L"1+96");
  // Each written file is announced once, in path order.
  EXPECT_EQ(s.files.changed, (std::vector<std::wstring>{kA, kB, kC}));
}

TEST(TagWrite, RemoveCommentInCombinedViewDeletesItFromEveryFile) {
  Session s = ThreeFiles();
  s.edits.Commit(s.rows, s.key);
  s.edits.RemoveRow(s.rows, s.Row(L"Comment"), s.key);
  EXPECT_EQ(s.Write(), L"");
  // Expected is one deletion per file, each naming only Comment, and nothing set.
  ASSERT_EQ(s.files.deleteCalls.size(), 3u);
  for (const auto& call : s.files.deleteCalls) EXPECT_EQ(call.second, std::vector<std::wstring>{L"Comment"});
  for (const auto& file : s.files.files) EXPECT_EQ(file.second.Find(L"Comment"), nullptr);
  EXPECT_TRUE(s.files.setCalls.empty());
  // After the write no record keeps pending deletions.
  for (const tv::clTagEditRecord& record : s.edits.Records()) EXPECT_TRUE(record.deletes.empty());
}

TEST(TagWrite, RatingsGoBackDoubled) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* written;
  };
  for (const Case& c : {Case{L"4", L"8"}, Case{L"4.7", L"9"}}) {
    Session s;
    s.files.files[kA] = Tags({{L"Rating", L"7"}, {L"_cdtoc", L"1+96"}});
    s.Read();
    // A stored rating of 7 shows halved as 3.5, and writing it back unchanged sends nothing.
    EXPECT_EQ(s.rows[s.Row(L"Rating")].value, L"3.5");
    EXPECT_EQ(s.Write(), L"");
    EXPECT_TRUE(s.files.setCalls.empty());  // 3.5 unchanged
    s.Show(kA);
    // Typed in kA's single view: 4 goes back as 8, and 4.7 doubled is 9.4, which is expected as 9.
    s.Type(L"Rating", c.typed);
    s.Write();
    ASSERT_EQ(s.files.setCalls.size(), 1u);
    EXPECT_EQ(ValueOf(s.files.setCalls[0].second, L"Rating"), c.written);
    // Only the rating is sent; _cdtoc stays in the file without being sent.
    EXPECT_EQ(s.files.setCalls[0].second.Find(L"_cdtoc"), nullptr);
    EXPECT_EQ(ValueOf(s.files.files[kA], L"_cdtoc"), L"1+96");
  }
}

TEST(TagWrite, RemovingPictureOneOfThreeDeletesOldNamesAndWritesTwo) {
  Session s;
  clTagList tags = Tags({{L"Title", L"t"}});
  AddPicture(tags, L"_albumart_1_Front Album Cover", 1);
  AddPicture(tags, L"_albumart_2_Back Album Cover", 2);
  AddPicture(tags, L"_albumart_3", 3);
  s.files.files[kA] = tags;
  s.Read();
  s.Show(kA);
  // Removing Art 1 of three should give one deletion naming all three old picture names, then one
  // Set with the remaining two renumbered from 1. So Back becomes _albumart_1_Back Album Cover,
  // and the unnamed third becomes _albumart_2.
  s.edits.RemoveRow(s.rows, s.Row(L"Art 1"), kA);
  EXPECT_EQ(s.Write(), L"");
  ASSERT_EQ(s.files.deleteCalls.size(), 1u);
  EXPECT_EQ(s.files.deleteCalls[0].second.size(), 3u);
  ASSERT_EQ(s.files.setCalls.size(), 1u);
  const clTagList& sent = s.files.setCalls[0].second;
  ASSERT_EQ(sent.Count(), 2u);
  EXPECT_EQ(sent.At(0).name, L"_albumart_1_Back Album Cover");
  EXPECT_EQ(sent.At(1).name, L"_albumart_2");
  const clTagList& file = s.files.files[kA];
  // Title plus the two renumbered pictures; the old third's bytes, filled with 3, now sit under
  // _albumart_2.
  EXPECT_EQ(file.Count(), 3u);
  EXPECT_EQ(file.Find(L"_albumart_3"), nullptr);
  EXPECT_EQ(file.Find(L"_albumart_2")->data[0], 3);
}

TEST(TagWrite, OneSetFailureAmongSeveralIsListedOnItsOwnLine) {
  Session s = ThreeFiles();
  s.files.failSet.insert(kB);
  s.Type(L"Album", L"New");
  const std::wstring failures = s.Write();
  // Each failed path follows a line break and two spaces, and the message adds its heading and one
  // more blank line; the other files are still written.
  EXPECT_EQ(failures, L"\r\n  " + kB);
  EXPECT_EQ(tv::WriteFailureMessage(failures), L"Unable to write ID Tags for:\r\n\r\n  " + kB);
  EXPECT_EQ(ValueOf(s.files.files[kA], L"Album"), L"New");
  EXPECT_EQ(ValueOf(s.files.files[kC], L"Album"), L"New");
}

TEST(TagWrite, NoDecoderIsSkippedSilently) {
  Session s = ThreeFiles();
  s.files.noDecoder.insert(kC);
  s.Type(L"Album", L"New");
  // A file with no decoder is neither reported as a failure nor announced as changed.
  EXPECT_EQ(s.Write(), L"");
  EXPECT_EQ(s.files.changed, (std::vector<std::wstring>{kA, kB}));
}

// An emptied value removes the element in the view it was emptied in.
TEST(TagWrite, EmptiedValueRemovesTheElement) {
  Session single = ThreeFiles();
  single.Show(kB);
  // Emptied in kB's single view, so only kB loses Title.
  single.Type(L"Title", L"");
  EXPECT_EQ(single.Write(), L"");
  ASSERT_EQ(single.files.deleteCalls.size(), 1u);
  EXPECT_EQ(single.files.deleteCalls[0].first, kB);
  EXPECT_EQ(single.files.files[kB].Find(L"Title"), nullptr);
  EXPECT_EQ(ValueOf(single.files.files[kA], L"Title"), L"One");
  EXPECT_TRUE(single.files.setCalls.empty());

  Session combined = ThreeFiles();
  // Emptied in the combined view, so every file loses Album; an emptied value becomes a deletion,
  // not a Set.
  combined.Type(L"Album", L"");
  EXPECT_EQ(combined.Write(), L"");
  EXPECT_EQ(combined.files.deleteCalls.size(), 3u);
  for (const auto& file : combined.files.files) EXPECT_EQ(file.second.Find(L"Album"), nullptr);
  EXPECT_TRUE(combined.files.setCalls.empty());
}

TEST(TagWrite, EmptyStandardRowLeftEmptyDeletesNothing) {
  Session s = ThreeFiles();
  s.Show(kA);
  // Year is absent from kA, so its empty row stays empty and causes no deletion.
  s.Type(L"Year", L"");
  EXPECT_EQ(s.Write(), L"");
  EXPECT_TRUE(s.files.deleteCalls.empty());
}

// A failed deletion is reported like a failed Set.
TEST(TagWrite, DeleteFailureIsReported) {
  Session s = ThreeFiles();
  s.files.failDelete.insert(kC);
  s.edits.Commit(s.rows, s.key);
  s.edits.RemoveRow(s.rows, s.Row(L"Comment"), s.key);
  // Same line format as a failed Set.
  EXPECT_EQ(s.Write(), L"\r\n  " + kC);
}

TEST(TagWrite, ClearAllDeletesEveryTagOfTheFile) {
  Session s = ThreeFiles();
  s.Show(kA);
  // ClearAll is expected to give one deletion with an empty name list, which the in-memory files
  // treat as removing everything; the clear flag is reset after the write.
  s.edits.ClearAll(s.rows, kA);
  EXPECT_EQ(s.Write(), L"");
  ASSERT_EQ(s.files.deleteCalls.size(), 1u);
  EXPECT_TRUE(s.files.deleteCalls[0].second.empty());
  EXPECT_TRUE(s.files.files[kA].Empty());
  EXPECT_FALSE(s.edits.Record(kA).clear);
}

TEST(TagWrite, ValuesInAnyScriptAndSeveralValuesRoundTrip) {
  Session s = ThreeFiles();
  const std::wstring text = L"\u0391\u03b8\u03ae\u03bd\u03b1; \u6771\u4eac; \U0001F3B5; \u05e9\u05dc\u05d5\u05dd";
  // Typed with "; " between values, and each file stores them separated by CR.
  s.Type(L"Title", text);
  s.Write();
  for (const auto& file : s.files.files)
    EXPECT_EQ(ValueOf(file.second, L"Title"), L"\u0391\u03b8\u03ae\u03bd\u03b1\r\u6771\u4eac\r\U0001F3B5\r\u05e9\u05dc\u05d5\u05dd");
}

TEST(TagWrite, ChangedElementsComparesDataForPictures) {
  clTagList edited, current;
  AddPicture(edited, L"_albumart_1", 1);
  AddPicture(current, L"_albumart_1", 1);
  // Same name and the same 16 bytes: nothing changed.
  EXPECT_TRUE(tv::ChangedElements(edited, current).Empty());
  // The assignment inside the call empties current first; the same name with different bytes
  // counts as changed.
  AddPicture(current = clTagList(), L"_albumart_1", 2);
  EXPECT_EQ(tv::ChangedElements(edited, current).Count(), 1u);
}

}  // namespace
