// The batch converter's selection model on a generated folder tree: folder
// mark clicks, descendant and ancestor marks, file checks, the collection of
// files to convert, audio types and their stored exclusions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TvAudioTypes.h"
#include "TvBatchSelection.h"
#include "TvConversionCollect.h"
#include "TvListFile.h"

namespace {

using tv::clBatchSelection;

// A folder tree in memory: folder path (with "\") -> entries in walk order.
class clTreeWalker : public tv::clFolderWalker {
 public:
  void Folder(const std::wstring& folder, std::vector<tv::FolderEntry> entries) { tree_[folder] = std::move(entries); }
  std::vector<tv::FolderEntry> List(const std::wstring& folder) override {
    auto found = tree_.find(folder);
    return found == tree_.end() ? std::vector<tv::FolderEntry>() : found->second;
  }

 private:
  std::map<std::wstring, std::vector<tv::FolderEntry>> tree_;
};

// C:\Music\ with A\ (holding A1\) and B\; every node added as the window would on expansion.
struct Tree {
  clBatchSelection s;
  int root = s.AddRoot(L"C:\\");
  int music = s.AddChild(root, L"C:\\Music");
  int a = s.AddChild(music, L"C:\\Music\\A");
  int a1 = s.AddChild(a, L"C:\\Music\\A\\A1");
  int b = s.AddChild(music, L"C:\\Music\\B");
};

bool NothingBelow(const clBatchSelection& s, const std::wstring& path) {
  for (const tv::clPathList* list : {&s.RecursiveFolders(), &s.FlatFolders(), &s.ExcludedFolders(), &s.AddedFiles(),
                                     &s.RemovedFiles()})
    for (const std::wstring& item : list->Items())
      if (item.size() > path.size() && tv::StartsWithAZ(item, path)) return false;
  return true;
}

TEST(BatchSelectionTest, ThreeClicksGiveMarksFourFiveOneAndDropEverySelectionBelow) {
  Tree t;
  t.s.ClickFolder(t.a);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkRecursive);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkRecursive);
  EXPECT_EQ(t.s.Mark(t.music), tv::kMarkBelow);
  t.s.ToggleFile(t.a1, L"C:\\Music\\A\\A1\\y.wav", false);  // a removed file below
  ASSERT_FALSE(NothingBelow(t.s, L"C:\\Music\\A\\"));

  t.s.ClickFolder(t.a);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkFlat);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkNone);
  EXPECT_TRUE(NothingBelow(t.s, L"C:\\Music\\A\\"));
  EXPECT_EQ(t.s.FlatFolders().Items(), std::vector<std::wstring>{L"C:\\Music\\A\\"});
  t.s.ToggleFile(t.a1, L"C:\\music\\a\\A1\\z.wav", true);  // an added file below
  t.s.UpdateAncestorMarks(t.a1);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkFiles);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkFlat);

  t.s.ClickFolder(t.a);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkNone);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkNone);
  EXPECT_TRUE(NothingBelow(t.s, L"C:\\Music\\A\\"));
  for (const tv::clPathList* list : {&t.s.RecursiveFolders(), &t.s.FlatFolders(), &t.s.ExcludedFolders(),
                                     &t.s.AddedFiles(), &t.s.RemovedFiles()})
    EXPECT_TRUE(list->Empty());
  EXPECT_EQ(t.s.Mark(t.music), tv::kMarkNone);
  EXPECT_EQ(t.s.Mark(t.root), tv::kMarkNone);
}

// A folder marked 2 (a selection below it) is cleared by a click, not marked.
TEST(BatchSelectionTest, AClickOnAFolderWithASelectionBelowClearsIt) {
  Tree t;
  t.s.ClickFolder(t.a1);
  ASSERT_EQ(t.s.Mark(t.a), tv::kMarkBelow);
  t.s.ClickFolder(t.a);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkNone);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkNone);
  EXPECT_TRUE(t.s.RecursiveFolders().Empty());
}

TEST(BatchSelectionTest, InheritedFolderCyclesFourFiveOneFourWithoutARecursiveEntry) {
  clBatchSelection s;
  const int root = s.AddRoot(L"D:\\");
  s.ClickFolder(root);
  ASSERT_EQ(s.RecursiveFolders().Items(), std::vector<std::wstring>{L"D:\\"});
  const int sub = s.AddChild(root, L"D:\\Sub");  // expanded later: inherits 4
  EXPECT_EQ(s.Mark(sub), tv::kMarkRecursive);
  s.ClickFolder(sub);
  EXPECT_EQ(s.Mark(sub), tv::kMarkFlat);
  EXPECT_EQ(s.FlatFolders().Items(), std::vector<std::wstring>{L"D:\\Sub\\"});
  s.ClickFolder(sub);
  EXPECT_EQ(s.Mark(sub), tv::kMarkNone);
  EXPECT_EQ(s.ExcludedFolders().Items(), std::vector<std::wstring>{L"D:\\Sub\\"});
  EXPECT_TRUE(s.FlatFolders().Empty());
  // A child expanded under the excluded folder starts unmarked.
  const int deeper = s.AddChild(sub, L"D:\\Sub\\Deeper");
  EXPECT_EQ(s.Mark(deeper), tv::kMarkNone);
  s.ClickFolder(sub);
  EXPECT_EQ(s.Mark(sub), tv::kMarkRecursive);
  EXPECT_EQ(s.Mark(deeper), tv::kMarkRecursive);
  EXPECT_EQ(s.RecursiveFolders().Items(), std::vector<std::wstring>{L"D:\\"});
  EXPECT_TRUE(s.ExcludedFolders().Empty());
}

TEST(BatchSelectionTest, UncheckingInAMarkedFolderAddsARemovedFileAndCheckingTakesItBack) {
  Tree t;
  t.s.ClickFolder(t.b);
  const std::wstring file = L"C:\\Music\\B\\one.wav";
  EXPECT_TRUE(t.s.IsFileSelected(t.b, file));
  t.s.ToggleFile(t.b, file, false);
  EXPECT_EQ(t.s.RemovedFiles().Items(), std::vector<std::wstring>{file});
  EXPECT_FALSE(t.s.IsFileSelected(t.b, file));
  t.s.ToggleFile(t.b, L"C:\\MUSIC\\b\\one.wav", true);  // A-Z folded
  EXPECT_TRUE(t.s.RemovedFiles().Empty());
  EXPECT_TRUE(t.s.AddedFiles().Empty());
  EXPECT_TRUE(t.s.IsFileSelected(t.b, file));
}

TEST(BatchSelectionTest, ACheckedFileMarksItsFolderThreeAndItsAncestorsTwo) {
  Tree t;
  const std::wstring file = L"C:\\Music\\A\\A1\\two.flac";
  t.s.ToggleFile(t.a1, file, true);
  t.s.UpdateAncestorMarks(t.a1);
  EXPECT_EQ(t.s.Mark(t.a1), tv::kMarkFiles);
  EXPECT_EQ(t.s.Mark(t.a), tv::kMarkBelow);
  EXPECT_EQ(t.s.Mark(t.music), tv::kMarkBelow);
  EXPECT_EQ(t.s.Mark(t.root), tv::kMarkBelow);
  EXPECT_EQ(t.s.Mark(t.b), tv::kMarkNone);
  // A marked folder on the way keeps its mark.
  t.s.ClickFolder(t.b);
  t.s.UpdateAncestorMarks(t.a1);
  EXPECT_EQ(t.s.Mark(t.b), tv::kMarkRecursive);
  t.s.ClickFolder(t.b);
  t.s.ClickFolder(t.b);  // back to 1
  t.s.ToggleFile(t.a1, file, false);
  EXPECT_TRUE(t.s.AddedFiles().Empty());
  t.s.UpdateAncestorMarks(t.a1);
  for (int node : {t.a1, t.a, t.music, t.root}) EXPECT_EQ(t.s.Mark(node), tv::kMarkNone) << node;
}

TEST(BatchSelectionTest, ResetClearsEveryMarkAndList) {
  Tree t;
  t.s.ClickFolder(t.a);
  t.s.ToggleFile(t.b, L"C:\\Music\\B\\x.wav", true);
  t.s.UpdateAncestorMarks(t.b);
  ASSERT_EQ(t.s.Mark(t.music), tv::kMarkBelow);
  t.s.Reset();
  for (size_t node = 0; node < t.s.NodeCount(); ++node) EXPECT_EQ(t.s.Mark(int(node)), tv::kMarkNone);
  EXPECT_TRUE(t.s.RecursiveFolders().Empty());
  EXPECT_TRUE(t.s.AddedFiles().Empty());
}

// The documents folder comes from the shell without a trailing "\": its
// children must still be glued on with one, so prefix tests work.
TEST(BatchSelectionTest, ARootWithoutTrailingBackslashIsKeptWithOne) {
  clBatchSelection s;
  const int docs = s.AddRoot(L"C:\\Users\\me\\Documents");
  EXPECT_EQ(s.Path(docs), L"C:\\Users\\me\\Documents\\");
  const int music = s.AddChild(docs, s.Path(docs) + L"Music");
  EXPECT_EQ(s.Path(music), L"C:\\Users\\me\\Documents\\Music\\");
  s.ToggleFile(music, s.Path(music) + L"a.wav", true);
  s.ClickFolder(docs);
  EXPECT_TRUE(s.AddedFiles().Empty());  // dropped: it lies below the clicked root
  EXPECT_EQ(s.FindChild(docs, L"c:\\users\\ME\\documents\\music\\"), music);
}

TEST(BatchCollectTest, RecursiveFlatAndExcludedFoldersCombine) {
  clTreeWalker walker;
  walker.Folder(L"C:\\M\\", {{L"a.wav", false}, {L"Flat", true}, {L"Out", true}, {L"Deep", true}, {L"b.txt", false},
                             {L"c.WAV", false}});
  walker.Folder(L"C:\\M\\Flat\\", {{L"f.wav", false}, {L"Below", true}});
  walker.Folder(L"C:\\M\\Flat\\Below\\", {{L"no.wav", false}});
  walker.Folder(L"C:\\M\\Out\\", {{L"out.wav", false}});
  walker.Folder(L"C:\\M\\Deep\\", {{L"Deeper", true}, {L"d.wav", false}, {L"gone.wav", false}});
  walker.Folder(L"C:\\M\\Deep\\Deeper\\", {{L"e.wav", false}});

  clBatchSelection s;
  const int m = s.AddRoot(L"C:\\M");
  s.ClickFolder(m);
  const int flat = s.AddChild(m, L"C:\\M\\Flat");
  const int out = s.AddChild(m, L"C:\\M\\Out");
  const int deep = s.AddChild(m, L"C:\\M\\Deep");
  s.ClickFolder(flat);              // 5
  s.ClickFolder(out);               // 5
  s.ClickFolder(out);               // 1: excluded
  s.ToggleFile(deep, L"C:\\M\\Deep\\gone.wav", false);
  // A file checked one by one elsewhere is written as it stands, even when
  // its type is no longer wanted or the file has gone.
  const int other = s.AddRoot(L"E:\\");
  s.ToggleFile(other, L"E:\\x.mp3", true);

  tv::clAudioTypes types;
  types.AddDecodesItem(L".wav", L"WAVE");
  types.AddDecodesItem(L".mp3", L"MPEG");
  types.ApplyExclusionText(L".mp3;");
  const std::vector<std::wstring> files =
      tv::CollectConversionFiles(s, walker, [&](const std::wstring& name) { return types.IsAudioFile(name); });
  EXPECT_EQ(files, (std::vector<std::wstring>{L"C:\\M\\a.wav", L"C:\\M\\Deep\\Deeper\\e.wav", L"C:\\M\\Deep\\d.wav",
                                              L"C:\\M\\c.WAV", L"C:\\M\\Flat\\f.wav", L"E:\\x.mp3"}));
}

TEST(AudioTypesTest, ExtensionsCacheAndIgnoredItems) {
  tv::clAudioTypes types;
  EXPECT_TRUE(types.AddDecodesItem(L".flac", L"FLAC"));
  EXPECT_FALSE(types.AddDecodesItem(L".IGNORE", L"hidden"));
  EXPECT_TRUE(types.AddDecodesItem(L".wav", L"WAVE"));
  EXPECT_TRUE(types.AddDecodesItem(L".wav", L"WAVE again"));  // duplicates are kept
  EXPECT_EQ(types.Entries().size(), 3u);
  EXPECT_TRUE(types.IsAudioFile(L"Track.01.flac"));
  EXPECT_TRUE(types.IsAudioFile(L"LOUD.WAV"));
  EXPECT_FALSE(types.IsAudioFile(L"README"));  // the extension "."
  EXPECT_FALSE(types.IsAudioFile(L"dir.flac\\README"));
  types.AddDecodesItem(L".", L"no extension");
  EXPECT_TRUE(types.IsAudioFile(L"README"));
  // The cache answers for the last accepted extension until it is cleared
  // (the filter dialog clears it when it changes the flags).
  EXPECT_TRUE(types.IsAudioFile(L"a.flac"));
  types.Entries()[0].excluded = true;
  EXPECT_TRUE(types.IsAudioFile(L"x.flac"));
  types.ClearCache();
  EXPECT_FALSE(types.IsAudioFile(L"x.flac"));
}

TEST(AudioTypesTest, ExclusionTextListsExcludedExtensionsInEntryOrder) {
  tv::clAudioTypes types;
  types.AddDecodesItem(L".mp3", L"MPEG");
  types.AddDecodesItem(L".wav", L"WAVE");
  EXPECT_EQ(types.ExclusionText(), L"");
  types.Entries()[1].excluded = true;
  EXPECT_EQ(types.ExclusionText(), L".wav;");
  types.ApplyExclusionText(L".flac;.mp3;");
  EXPECT_TRUE(types.Entries()[0].excluded);
  EXPECT_FALSE(types.Entries()[1].excluded);
  types.ApplyExclusionText(L".MP3;");  // case-sensitive
  EXPECT_FALSE(types.Entries()[0].excluded);
}

TEST(BatchCollectTest, ListFileHoldsTwoBytesPerCharacterAndFourPerLineEnd) {
  const std::vector<std::wstring> paths = {L"C:\\M\\a.wav", L"E:\\x.mp3"};
  const std::string bytes = tv::ListFileBytes(paths);
  EXPECT_EQ(bytes.size(), (paths[0].size() + paths[1].size()) * 2 + 2 * 4);
  EXPECT_EQ(bytes.substr(0, 2), std::string("C\0", 2));  // no byte-order mark
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
}

}  // namespace
