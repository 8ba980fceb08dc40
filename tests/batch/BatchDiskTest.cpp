// The batch converter's selection collected from a real folder tree with the
// file system walker, and its audio types read from real test decoders.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "TempFolder.h"
#include "TestKnobs.h"
#include "TvAudioTypeSource.h"
#include "TvBatchSelection.h"
#include "TvConversionCollect.h"
#include "TvDiskWalker.h"

namespace {

// Builds a real folder tree and marks it as the window would. The root is recursive, Flat is flat
// (so Below\no.wav is skipped), Out is excluded, and Deep inherits the recursive mark but has
// gone.wav unchecked. The type filter drops b.txt.
TEST(BatchDiskTest, CollectsAMarkedTreeFromTheDisk) {
  tvtest::TempFolder temp(L"tvbatch tree");
  ASSERT_TRUE(temp.Ready());
  const std::wstring root = temp.Path();
  for (const wchar_t* folder : {L"Flat\\Below", L"Out", L"Deep\\Deeper"}) temp.MakeFolder(folder);
  for (const wchar_t* file : {L"a.wav", L"b.txt", L"Flat\\f.WAV", L"Flat\\Below\\no.wav", L"Out\\out.wav",
                              L"Deep\\d.wav", L"Deep\\Deeper\\e.wav", L"Deep\\gone.wav"})
    ASSERT_TRUE(tvtest::WriteFileBytes(root + file, std::string("x")));

  tv::clBatchSelection s;
  const int top = s.AddRoot(root);
  // One click marks the root recursive, and children added later inherit that mark.
  s.ClickFolder(top);
  const int flat = s.AddChild(top, root + L"Flat");
  const int out = s.AddChild(top, root + L"Out");
  const int deep = s.AddChild(top, root + L"Deep");
  s.ClickFolder(flat);
  s.ClickFolder(out);
  // A second click on Out moves it from flat to excluded.
  s.ClickFolder(out);
  s.ToggleFile(deep, root + L"Deep\\gone.wav", false);

  tv::clAudioTypes types;
  types.AddDecodesItem(L".wav", L"WAVE");
  tv::clDiskWalker walker;
  std::vector<std::wstring> files =
      tv::CollectConversionFiles(s, walker, [&](const std::wstring& name) { return types.IsAudioFile(name); });
  // The walk follows the file system's order; compare as sets of paths.
  std::sort(files.begin(), files.end());
  std::vector<std::wstring> expected = {root + L"a.wav", root + L"Deep\\d.wav", root + L"Deep\\Deeper\\e.wav",
                                        root + L"Flat\\f.WAV"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
}

// Each test decoder reports the decodes list set in its knob. The ".IGNORE" item is dropped, while
// ".WAV" and ".wav" from the two decoders are both kept.
TEST(BatchDiskTest, AudioTypesComeFromEveryDecoderWithDuplicatesKept) {
  tvtest::ClearKnobs();
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kDecodes, L".tvt|Test audio;.IGNORE|hidden;.WAV|Test wave");
  tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDecodes, L".wav|Second wave");
  tvtest::ProgramFolder folder(L"tvbatch types");
  ASSERT_TRUE(folder.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll"));
  ASSERT_TRUE(folder.AddDecoder(L"testplugins\\decoder\\tvtest_dec2.dll"));
  tv::clAudioTypes types;
  tv::LoadAudioTypes(folder.Path(), types);
  // The knobs are cleared right after loading so that later tests see none of them.
  tvtest::ClearKnobs();
  std::vector<std::wstring> extensions;
  for (const tv::AudioTypeEntry& entry : types.Entries()) extensions.push_back(entry.extension + L"|" + entry.description);
  std::sort(extensions.begin(), extensions.end());  // the folder's order is the file system's
  EXPECT_EQ(extensions, (std::vector<std::wstring>{L".WAV|Test wave", L".tvt|Test audio", L".wav|Second wave"}));
  // The lookup ignores case, so "x.Wav" matches.
  EXPECT_TRUE(types.IsAudioFile(L"x.Wav"));
}

}  // namespace
