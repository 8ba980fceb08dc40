// The ID-Tag page in a real property sheet on WAVE files: the combined view
// of three files, typing over "<different>", Remove in the combined view,
// ratings, an emptied value, a failed write among several, pictures, and
// screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TagPageFixture.h"
#include "TempFolder.h"
#include "TextBytes.h"
#include "WindowInput.h"
#include "TvAlbumArt.h"
#include "TvGenreFile.h"

using namespace tagtest;
using tvtest::Pump;

namespace {

// A text element whose binary data is empty.
clTagElement E(const wchar_t* name, const wchar_t* value) { return clTagElement{name, value, {}}; }

// Held open without sharing, so that the plug-in can neither read nor write the file.
HANDLE Lock(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Each test writes WAVE files into a fresh temporary folder; files_ collects their paths in the
// order they were written, which is also the order the sheet receives them.
class TagPage : public ::testing::Test {
 protected:
  void SetUp() override { temp_ = std::make_unique<tvtest::TempFolder>(L"tagpage");
    // The path without its last character, because Wave adds the backslash itself.
    folder_ = temp_->Path().substr(0, temp_->Path().size() - 1); }
  void TearDown() override { temp_.reset(); }
  std::wstring Wave(const std::wstring& name, const std::vector<clTagElement>& tags) {
    const std::wstring path = folder_ + L"\\" + name;
    EXPECT_TRUE(pagetest::WriteWave(path, 200, 2, 44100, tags));
    files_.push_back(path);
    return path;
  }
  // Only a.wav has a Rating, so that row shows <different> in the combined view, while Album is
  // common to all three.
  void ThreeFiles() {
    Wave(L"a.wav", {E(L"Album", L"Same"), E(L"Title", L"One"), E(L"Comment", L"c1"), E(L"Rating", L"7")});
    Wave(L"b.wav", {E(L"Album", L"Same"), E(L"Title", L"Two"), E(L"Comment", L"c2")});
    Wave(L"c.wav", {E(L"Album", L"Same"), E(L"Title", L"Three"), E(L"Comment", L"c3")});
  }
  std::unique_ptr<tvtest::TempFolder> temp_;
  std::wstring folder_;
  std::vector<std::wstring> files_;
};

TEST_F(TagPage, CombinedViewOfThreeFilesAndApplyWithoutEditsWritesNothing) {
  ThreeFiles();
  std::vector<std::vector<uint8_t>> before;
  // The raw bytes of each file, used after Apply to show that nothing was rewritten.
  for (const std::wstring& f : files_) before.push_back(tvtest::ReadFileData(f));
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.Ready());
  ASSERT_TRUE(sheet.WaitDone());
  clIDTagPage& page = sheet.Page();
  EXPECT_FALSE(page.StandAlone());
  // Row 0 is the title row, and it names the file count.
  EXPECT_EQ(page.Rows()[0].name, L"Tonvera: ID-Tags From 3 Files ");
  EXPECT_EQ(RowValue(page, L"Album"), L"Same");
  EXPECT_EQ(RowValue(page, L"Title"), L"<different>");
  EXPECT_EQ(RowValue(page, L"Rating"), L"<different>");
  EXPECT_EQ(RowIndex(page, L"Album Art"), -1);
  EXPECT_TRUE(IsWindowEnabled(page.Button(clIDTagPage::kEditSingle).Handle()));
  EXPECT_FALSE(IsWindowEnabled(page.Button(clIDTagPage::kNext).Handle()));
  EXPECT_TRUE(IsWindowEnabled(page.Button(clIDTagPage::kAdd).Handle()));
  sheet.Apply();
  for (size_t i = 0; i < files_.size(); ++i) EXPECT_EQ(tvtest::ReadFileData(files_[i]), before[i]) << i;
  pagetest::WriteWindowShot(sheet.Window(), L"idtag_combined", 96);
}

TEST_F(TagPage, TitleTypedOverDifferentReachesAllThreeOthersStay) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  // Several scripts and one character outside the Basic Multilingual Plane, joined by "; "
  // separators.
  const std::wstring text = L"\u0391\u03b8\u03ae\u03bd\u03b1; \u6771\u4eac; \U0001F3B5; \u05e9\u05dc\u05d5\u05dd";
  Type(sheet.Page(), L"Title", text);
  EXPECT_EQ(RowValue(sheet.Page(), L"Title"), text);
  sheet.Apply();
  for (const std::wstring& f : files_) {
    const clTagList tags = ReadBack(f);
    // Each "; " reaches the file as a carriage return.
    EXPECT_EQ(ValueIn(tags, L"Title"), L"\u0391\u03b8\u03ae\u03bd\u03b1\r\u6771\u4eac\r\U0001F3B5\r\u05e9\u05dc\u05d5\u05dd");
    EXPECT_EQ(ValueIn(tags, L"Album"), L"Same");
  }
  // Elements that were not typed over are left alone, including the Rating that only the first
  // file has.
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Comment"), L"c2");
  EXPECT_EQ(ValueIn(ReadBack(files_[0]), L"Rating"), L"7");
}

TEST_F(TagPage, RemoveCommentInCombinedViewDeletesItFromEveryFile) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  Select(sheet.Page(), L"Comment");
  ASSERT_TRUE(IsWindowEnabled(sheet.Page().Button(clIDTagPage::kRemove).Handle()));
  // Removing in the combined view drops the row at once and deletes Comment from every file on
  // Apply.
  pagetest::ClickButton(sheet.Page().Button(clIDTagPage::kRemove));
  EXPECT_EQ(RowIndex(sheet.Page(), L"Comment"), -1);
  sheet.Apply();
  for (const std::wstring& f : files_) {
    EXPECT_EQ(ReadBack(f).Find(L"Comment"), nullptr);
    EXPECT_EQ(ValueIn(ReadBack(f), L"Album"), L"Same");
  }
}

TEST_F(TagPage, RatingShownHalvedAndWrittenDoubled) {
  const std::wstring path = Wave(L"r.wav", {E(L"Rating", L"7")});
  // A fresh sheet for each case, each reading what the previous Apply wrote.
  for (const auto& c : {std::make_pair(L"4", L"8"), std::make_pair(L"4.7", L"9")}) {
    TagSheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    // The first sheet sees the file's 7 halved to 3.5; the second sees the 8 written for 4, shown
    // as 4.
    EXPECT_EQ(RowValue(sheet.Page(), L"Rating"), c.first == std::wstring(L"4") ? L"3.5" : L"4");
    Type(sheet.Page(), L"Rating", c.first);
    sheet.Apply();
    // 4 doubles to 8; 4.7 doubles to 9.4, which is stored as 9.
    EXPECT_EQ(ValueIn(ReadBack(path), L"Rating"), c.second);
  }
}

// An emptied value removes the element: in the single view from that file only.
TEST_F(TagPage, EmptiedTitleIsRemovedFromThatFile) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  // Edit Single switches to file a, the first of the three.
  pagetest::ClickButton(sheet.Page().Button(clIDTagPage::kEditSingle));
  ASSERT_TRUE(sheet.Page().IsSingleView());
  EXPECT_EQ(sheet.Page().Rows()[0].name, L"Tonvera: 'a' ID-Tag [1/3] ");
  Type(sheet.Page(), L"Title", L"");
  sheet.Apply();
  EXPECT_EQ(ReadBack(files_[0]).Find(L"Title"), nullptr);
  // The other files keep their Title.
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Title"), L"Two");
}

// In the combined view the emptied value goes from every file.
TEST_F(TagPage, EmptiedTitleInTheCombinedViewIsRemovedFromEveryFile) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  ASSERT_FALSE(sheet.Page().IsSingleView());
  // Typing an empty value over <different> removes Title from all three files and leaves their
  // other elements.
  EXPECT_EQ(RowValue(sheet.Page(), L"Title"), L"<different>");
  Type(sheet.Page(), L"Title", L"");
  sheet.Apply();
  for (const std::wstring& f : files_) {
    const clTagList tags = ReadBack(f);
    EXPECT_EQ(tags.Find(L"Title"), nullptr) << tvtest::Narrow(f);
    EXPECT_EQ(ValueIn(tags, L"Album"), L"Same");
  }
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Comment"), L"c2");
}

TEST_F(TagPage, OneFailedWriteAmongThreeIsListed) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  Type(sheet.Page(), L"Album", L"New");
  // Holding b.wav open without sharing makes its write fail, while a.wav and c.wav are still
  // written.
  HANDLE locked = Lock(files_[1]);
  std::wstring message;
  // Registered before Apply, so that the failure box titled Tonvera is read and dismissed while
  // Apply runs; its text must name the locked file.
  WhenShown(L"Tonvera", [&](HWND box) {
    message = tvtest::WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  sheet.Apply();
  // Released only after Apply has returned and pumped, so the lock covers the whole write.
  CloseHandle(locked);
  EXPECT_TRUE(Acted());
  // The page keeps the report: a heading, a blank line, and each failed path indented by two
  // spaces.
  EXPECT_EQ(sheet.Page().LastFailureMessage(), L"Unable to write ID Tags for:\r\n\r\n  " + files_[1]);
  EXPECT_NE(message.find(files_[1]), std::wstring::npos);
  EXPECT_EQ(ValueIn(ReadBack(files_[0]), L"Album"), L"New");
  // b.wav keeps its old Album.
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Album"), L"Same");
  EXPECT_EQ(ValueIn(ReadBack(files_[2]), L"Album"), L"New");
}

// A failed deletion is reported like a failed write.
TEST_F(TagPage, FailedDeletionIsListed) {
  ThreeFiles();
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  Select(sheet.Page(), L"Comment");
  pagetest::ClickButton(sheet.Page().Button(clIDTagPage::kRemove));
  // The box is dismissed without being read; here c.wav is locked, so it keeps its Comment while
  // a.wav loses its own.
  WhenShown(L"Tonvera", [&](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
  HANDLE locked = Lock(files_[2]);
  sheet.Apply();
  CloseHandle(locked);
  EXPECT_EQ(sheet.Page().LastFailureMessage(), L"Unable to write ID Tags for:\r\n\r\n  " + files_[2]);
  EXPECT_EQ(ReadBack(files_[0]).Find(L"Comment"), nullptr);
  EXPECT_EQ(ValueIn(ReadBack(files_[2]), L"Comment"), L"c3");
}

TEST_F(TagPage, NoticeForAFileWithoutTagsAndTheEditRowVanishing) {
  const std::wstring path = Wave(L"empty.wav", {});
  TagSheet sheet({path});
  ASSERT_TRUE(sheet.WaitDone());
  clIDTagPage& page = sheet.Page();
  ASSERT_GE(page.Rows().size(), 2u);
  // A file with no tags shows a notice in row 1, below the title row.
  EXPECT_EQ(page.Rows()[1].name, L"  <Contains no ID-Tags>");
  const size_t count = page.Rows().size();
  pagetest::ClickButton(page.Button(clIDTagPage::kAdd));
  EXPECT_EQ(page.Rows()[1].name, L"");
  EXPECT_EQ(page.Rows().size(), count + 1);
  const int added = RowIndex(page, L"<edit>");
  ASSERT_GT(added, 0);
  EXPECT_EQ(page.Rows()[added + 2].name, L"Album Art");
  page.ValueList().CommitEdit();  // the name left as "<edit>"
  Pump(8);
  EXPECT_EQ(RowIndex(page, L"<edit>"), -1);
  EXPECT_EQ(page.Rows().size(), count);
}

TEST_F(TagPage, SingleViewWithTwoPicturesAndRemovingTheFirst) {
  std::vector<uint8_t> jpeg1(64, 1), jpeg2(64, 2);
  std::vector<clTagElement> tags = {E(L"Title", L"Song"), E(L"Artist", L"Someone")};
  tags.push_back(clTagElement{L"_albumart_1_Front Album Cover", L"", jpeg1});
  tags.push_back(clTagElement{L"_albumart_2_Back Album Cover", L"", jpeg2});
  const std::wstring path = Wave(L"pictures.wav", tags);
  // Confirms that the writer stored the second picture before the page is involved.
  ASSERT_NE(ReadBack(path).Find(L"_albumart_2_Back Album Cover"), nullptr);
  {
    TagSheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    clIDTagPage& page = sheet.Page();
    EXPECT_EQ(RowValue(page, L"Art 1"), L"Front Album Cover");
    EXPECT_EQ(RowValue(page, L"Art 2"), L"Back Album Cover");
    EXPECT_GT(RowIndex(page, L"Album Art"), 0);
    pagetest::WriteWindowShot(sheet.Window(), L"idtag_single", 96);
    Select(page, L"Art 1");
    pagetest::ClickButton(page.Button(clIDTagPage::kRemove));
    // After Art 1 is removed, the remaining picture moves up to number 1 and Art 2 disappears.
    EXPECT_EQ(RowValue(page, L"Art 1"), L"Back Album Cover");
    EXPECT_EQ(RowIndex(page, L"Art 2"), -1);
    sheet.Apply();
  }
  const clTagList back = ReadBack(path);
  const clTagElement* first = tv::FindPicture(back, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, L"_albumart_1_Back Album Cover");
  // The file's picture 1 now carries the back cover's name and data, and no picture 2 remains.
  EXPECT_EQ(first->data, jpeg2);
  EXPECT_EQ(tv::FindPicture(back, 2), nullptr);
  EXPECT_EQ(ValueIn(back, L"Title"), L"Song");
}

// Picture 1 of three removed: the other two move down one number in the
// file, each keeping its kind and its data.
TEST_F(TagPage, RemovingPictureOneOfThreeRenumbersTheOthersInTheFile) {
  // Different sizes and fill bytes, so a picture written with another picture's data is detected.
  const std::vector<uint8_t> front(64, 1), back(80, 2), band(96, 3);
  std::vector<clTagElement> tags = {E(L"Title", L"Song")};
  tags.push_back(clTagElement{L"_albumart_1_Front Album Cover", L"", front});
  tags.push_back(clTagElement{L"_albumart_2_Back Album Cover", L"", back});
  tags.push_back(clTagElement{L"_albumart_3_Band", L"", band});
  const std::wstring path = Wave(L"three pictures.wav", tags);
  {
    TagSheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    clIDTagPage& page = sheet.Page();
    ASSERT_EQ(RowValue(page, L"Art 3"), L"Band");
    Select(page, L"Art 1");
    pagetest::ClickButton(page.Button(clIDTagPage::kRemove));
    EXPECT_EQ(RowValue(page, L"Art 1"), L"Back Album Cover");
    EXPECT_EQ(RowValue(page, L"Art 2"), L"Band");
    EXPECT_EQ(RowIndex(page, L"Art 3"), -1);
    sheet.Apply();
  }
  const clTagList read = ReadBack(path);
  // One expected survivor: its new number, its full element name, and a reference to its data.
  struct Kept {
    int number;
    const wchar_t* name;
    const std::vector<uint8_t>& data;
  };
  for (const Kept& kept : {Kept{1, L"_albumart_1_Back Album Cover", back}, Kept{2, L"_albumart_2_Band", band}}) {
    const clTagElement* picture = tv::FindPicture(read, kept.number);
    ASSERT_NE(picture, nullptr) << kept.number;
    EXPECT_EQ(picture->name, kept.name);
    EXPECT_EQ(picture->data, kept.data) << kept.number;
  }
  EXPECT_EQ(tv::FindPicture(read, 3), nullptr);
  size_t pictures = 0;
  // Counts elements whose names start with the ten-character prefix _albumart_, so no stale third
  // picture remains under any name.
  for (const clTagElement& e : read.Elements()) pictures += e.name.compare(0, 10, L"_albumart_") == 0;
  EXPECT_EQ(pictures, 2u);
  EXPECT_EQ(ValueIn(read, L"Title"), L"Song");
}

TEST_F(TagPage, NewGenreAppendedOnce) {
  // Starts with no genre file; afterwards the file holds the 126 defaults plus whatever was
  // appended.
  DeleteFileW(tv::GenreFilePath().c_str());
  const std::wstring path = Wave(L"g.wav", {E(L"Genre", L"Rock")});
  // The same genre twice, differing only in case: the list gains it once, in the first spelling,
  // while the file keeps the spelling typed last.
  for (const wchar_t* genre : {L"Shoegaze Revival", L"SHOEGAZE REVIVAL"}) {
    TagSheet sheet({path});
    ASSERT_TRUE(sheet.WaitDone());
    Type(sheet.Page(), L"Genre", genre);
    sheet.Apply();
  }
  const std::vector<std::wstring> lines = tv::LoadGenreFile();
  ASSERT_EQ(lines.size(), 127u);
  // Index 67 checks that the default entries are still present and in order.
  EXPECT_EQ(lines[67], L"Psychadelic");
  EXPECT_EQ(lines.back(), L"Shoegaze Revival");
  EXPECT_EQ(ValueIn(ReadBack(path), L"Genre"), L"SHOEGAZE REVIVAL");
}

// The combined view of files with different genres shows "<different>" in
// the Genre row; Apply keeps that out of the genre list.
TEST_F(TagPage, DifferentGenresAreNotAppendedAsAGenre) {
  DeleteFileW(tv::GenreFilePath().c_str());
  Wave(L"rock.wav", {E(L"Genre", L"Rock"), E(L"Album", L"Same")});
  Wave(L"jazz.wav", {E(L"Genre", L"Jazz"), E(L"Album", L"Same")});
  TagSheet sheet(files_);
  ASSERT_TRUE(sheet.WaitDone());
  EXPECT_EQ(RowValue(sheet.Page(), L"Genre"), L"<different>");
  Type(sheet.Page(), L"Album", L"Other");
  sheet.Apply();
  // The written Album proves Apply ran, so an unchanged genre list cannot be explained by a
  // skipped write.
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Album"), L"Other");  // the Apply wrote
  const std::vector<std::wstring> lines = tv::LoadGenreFile();
  // Still only the 126 defaults: the <different> shown in the Genre row was not appended.
  EXPECT_EQ(lines.size(), 126u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), L"<different>"), 0);
  EXPECT_EQ(ValueIn(ReadBack(files_[0]), L"Genre"), L"Rock");
  EXPECT_EQ(ValueIn(ReadBack(files_[1]), L"Genre"), L"Jazz");
}

}  // namespace
