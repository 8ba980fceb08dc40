// Loading, reloading, creating and destroying plug-in instances.
#include "PluginTestSupport.h"
#include "clTvDSP.h"
#include "clTvDecoder.h"
#include "clTvEncoder.h"

using namespace tvtest;

namespace {

const wchar_t kDecoder[] = L"decoder\\tvtest_dec.dll";
const wchar_t kDecoder2[] = L"decoder\\tvtest_dec2.dll";
const wchar_t kEncoder[] = L"encoder\\tvtest.dll";
const wchar_t kDSP[] = L"DSPs\\tvtest_dsp.dll";

using WrapperLoad = PluginTest;

// The full path every wrapper kind must pass: Load, then IsComplete, then Create with the shared
// handles_, then one call into each live instance.
TEST_F(WrapperLoad, CompleteLibrariesLoadAndCreate) {
  clTvDecoder decoder;
  clTvEncoder encoder;
  clTvDSP dsp;
  EXPECT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  EXPECT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  EXPECT_TRUE(dsp.Load(TestPluginPath(kDSP).c_str()));
  EXPECT_TRUE(decoder.IsComplete() && encoder.IsComplete() && dsp.IsComplete());
  EXPECT_TRUE(decoder.Create(&handles_));
  EXPECT_TRUE(encoder.Create(&handles_));
  EXPECT_TRUE(dsp.Create(&handles_));
  EXPECT_NE(decoder.Instance(), 0);
  EXPECT_EQ(decoder.GetDecodes(0).text, L".tvt");
  EXPECT_EQ(encoder.GetExtension().text, L".tvo");
  EXPECT_EQ(dsp.GetIsLive(L"live=1"), 1);
}

// Each kind has a variant lacking one export: it loads, counts as not
// loaded, and its other entries are still bound.
struct IncompleteCase {
  // Relative to the test plug-in folder; each variant sits in an "incomplete" subfolder under the
  // folder its complete kind uses.
  const wchar_t* path;
  // The kind must match the variant in path, or another wrapper would be the one asked to load it.
  int kind;  // 0 decoder, 1 encoder, 2 DSP
};

class IncompleteLibrary : public PluginTest, public ::testing::WithParamInterface<IncompleteCase> {};

TEST_P(IncompleteLibrary, LoadsButCountsAsNotLoaded) {
  const std::wstring path = TestPluginPath(GetParam().path);
  ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  clTvDecoder decoder;
  clTvEncoder encoder;
  clTvDSP dsp;
  // Only kinds 0 and 1 are tested by name, so any other value drives the DSP wrapper.
  NDLL* library = GetParam().kind == 0 ? static_cast<NDLL*>(&decoder)
                  : GetParam().kind == 1 ? static_cast<NDLL*>(&encoder)
                                         : static_cast<NDLL*>(&dsp);
  // Load's result reports completeness, not whether the file loaded, so HasLibrary is what tells
  // that a library is held.
  EXPECT_FALSE(library->Load(path.c_str()));
  EXPECT_FALSE(library->IsComplete());
  EXPECT_TRUE(library->HasLibrary());
  // Asked again, Load keeps the library and repeats the verdict.
  EXPECT_FALSE(library->Load(TestPluginPath(kDecoder).c_str()));
  // Only the branch matching kind assigns created; for any other kind it stays false and the
  // expectation fails.
  bool created = false;
  if (GetParam().kind == 0) created = decoder.Create(&handles_);
  if (GetParam().kind == 1) created = encoder.Create(&handles_);
  if (GetParam().kind == 2) created = dsp.Create(&handles_);
  // A missing export makes Load report false, but Create still works through the entries that are
  // present.
  EXPECT_TRUE(created) << "the entries present are bound all the same";
}

// Each path pairs a variant with the wrapper kind that reads it.
INSTANTIATE_TEST_SUITE_P(EachKind, IncompleteLibrary,
                         ::testing::Values(IncompleteCase{L"incomplete\\decoder\\tvtest_dec_nosetposition.dll", 0},
                                           IncompleteCase{L"incomplete\\encoder\\tvtest_noremoveconfigbit.dll", 1},
                                           IncompleteCase{L"incomplete\\DSPs\\tvtest_dsp_noafterconversion.dll", 2}));

// A null path and a file that is not there both leave the wrapper without a library, and Create
// then fails.
TEST_F(WrapperLoad, MissingFileOrNullPathLoadsNothing) {
  clTvDecoder decoder;
  EXPECT_FALSE(decoder.Load(nullptr));
  EXPECT_FALSE(decoder.HasLibrary());
  EXPECT_FALSE(decoder.Load(TempPath(L"absent.dll").c_str()));
  EXPECT_FALSE(decoder.HasLibrary());
  EXPECT_FALSE(decoder.Create(&handles_));
  // Nothing was loaded, so a later Load still works.
  EXPECT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
}

// Checks that the wrappers tell an unusable file apart from a library that lacks the plug-in
// entries.
TEST_F(WrapperLoad, FilesThatAreNoPluginsCountAsNotLoaded) {
  // Not a library at all: the load fails quietly (no system message box).
  const std::wstring garbage = TempPath(L"garbage.dll");
  // The file holds plain text, not a library image, so loading it fails before any entry lookup.
  ASSERT_TRUE(WriteFileBytes(garbage, "this is no library"));
  clTvEncoder encoder;
  EXPECT_FALSE(encoder.Load(garbage.c_str()));
  EXPECT_FALSE(encoder.HasLibrary());

  // A real library with none of the exports.
  clTvDSP dsp;
  // version.dll is a system library found by the normal search. It loads and stays held, but none
  // of the plug-in entries exist, so Load reports false and Create fails as well.
  EXPECT_FALSE(dsp.Load(L"version.dll"));
  EXPECT_TRUE(dsp.HasLibrary());
  EXPECT_FALSE(dsp.Create(&handles_));
}

// The test passes only if the plug-in path reaches the loader as wide characters, since the ANSI
// code page cannot carry these letters.
TEST_F(WrapperLoad, PluginInAFolderNamedOutsideTheAnsiCodePage) {
  // Japanese and Greek letters have no place in a Western ANSI code page.
  const std::wstring folder = TempPath(L"\u97f3\u697d \u03a9");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring copy = folder + L"\\tvtest_dec.dll";
  ASSERT_TRUE(CopyFileW(TestPluginPath(kDecoder).c_str(), copy.c_str(), FALSE));
  {
    clTvDecoder decoder;
    EXPECT_TRUE(decoder.ReloadForExtension(copy.c_str(), L".tvt"));
    EXPECT_TRUE(decoder.Create(&handles_));
  }
  // Cleanup results are not checked; a leftover folder does not fail the test.
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A second Load on a wrapper that already holds a library returns true but keeps the first
// library. Only Reload switches libraries, destroying the instance on the way.
TEST_F(WrapperLoad, SecondLoadKeepsFirstLibraryReloadSwitches) {
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  EXPECT_TRUE(decoder.Load(TestPluginPath(kDecoder2).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));
  // Still ".tvt": the decoder bound is the first one, not kDecoder2 (".tvu").
  EXPECT_EQ(decoder.GetDecodes(0).text, L".tvt");

  EXPECT_TRUE(decoder.Reload(TestPluginPath(kDecoder2).c_str()));
  EXPECT_FALSE(decoder.HasInstance()) << "reload destroys the instance";
  // Reload destroys the instance through the old library before releasing it, which the log line
  // confirms.
  EXPECT_TRUE(Logged("tvtest_dec Destroy"));
  ASSERT_TRUE(decoder.Create(&handles_));
  EXPECT_EQ(decoder.GetDecodes(0).text, L".tvu");
}

// When the new path fails, Reload has already let go of the old library, so the wrapper ends empty
// rather than keeping what it had.
TEST_F(WrapperLoad, FailedReloadLeavesAnEmptyWrapper) {
  clTvEncoder encoder;
  ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  EXPECT_FALSE(encoder.Reload(TempPath(L"absent.dll").c_str()));
  EXPECT_FALSE(encoder.HasLibrary());
  EXPECT_FALSE(encoder.Create(&handles_));
  // With no instance, GetExtension returns a result of 0 instead of calling into a plug-in.
  EXPECT_EQ(encoder.GetExtension().result, 0);
}

// ReloadForExtension records the path and extension only when the reload succeeds. Unload clears
// both records.
TEST_F(WrapperLoad, ReloadForExtensionRemembersOnlySuccess) {
  clTvDecoder decoder;
  EXPECT_TRUE(decoder.ReloadForExtension(TestPluginPath(kDecoder).c_str(), L".tvt"));
  EXPECT_EQ(decoder.Extension(), L".tvt");
  EXPECT_EQ(decoder.Path(), TestPluginPath(kDecoder));

  // The variant loads but counts as not loaded, so this is a failure and the earlier record
  // stands.
  EXPECT_FALSE(decoder.ReloadForExtension(TestPluginPath(L"incomplete\\decoder\\tvtest_dec_nosetposition.dll").c_str(),
                                          L".tvx"));
  EXPECT_EQ(decoder.Extension(), L".tvt") << "a failed reload is not remembered";

  decoder.Unload();
  EXPECT_FALSE(decoder.HasLibrary());
  EXPECT_TRUE(decoder.Extension().empty());
  EXPECT_TRUE(decoder.Path().empty());
}

// A second Create destroys the first instance before making the next, and the destructor destroys
// the last one. That makes four calls in order.
TEST_F(WrapperLoad, CreateReplacesTheInstanceAndDestructorDestroysIt) {
  {
    clTvDSP dsp;
    ASSERT_TRUE(dsp.Load(TestPluginPath(kDSP).c_str()));
    ASSERT_TRUE(dsp.Create(&handles_));
    ASSERT_TRUE(dsp.Create(&handles_));
  }
  std::vector<std::string> calls;
  // "tvtest_dsp " takes 11 characters, so the search from index 11 finds the space after the call
  // name. For example, "tvtest_dsp Create …" becomes "tvtest_dsp Create"; a line with no further
  // space is kept whole.
  for (const std::string& line : LogLines()) calls.push_back(line.substr(0, line.find(' ', 11)));
  EXPECT_EQ(calls, (std::vector<std::string>{"tvtest_dsp Create", "tvtest_dsp Destroy", "tvtest_dsp Create",
                                             "tvtest_dsp Destroy"}));
}

TEST_F(WrapperLoad, RefusedCreateLeavesNoInstance) {
  // The knob makes the test encoder refuse its create call, so the wrapper must come out without
  // an instance.
  SetKnob(tvknob::kEncoder, tvknob::kRefuseCreate, L"1");
  clTvEncoder encoder;
  ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  EXPECT_FALSE(encoder.Create(&handles_));
  EXPECT_FALSE(encoder.HasInstance());
  // With no instance, the query returns 0 without calling into the plug-in.
  EXPECT_EQ(encoder.GetNeedHQAudio(L""), 0);
}

// The log must stay empty, which shows that neither Load nor a DestroyInstance without an instance
// calls into the plug-in.
TEST_F(WrapperLoad, DestroyWithoutInstanceCallsNothing) {
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  decoder.DestroyInstance();
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
