// Tunemill cleans up after a run that did not succeed over an existing
// destination by removing the engine's temporary output. The engine never
// takes a file of the user's for that output (it picks the next free name),
// so Tunemill must not remove such a file either.
#include <gtest/gtest.h>

#include "FrontendSupport.h"

using namespace fetest;

namespace {

TEST(TunemillTemporaryOutput, AUsersFileNamedLikeTheEngineTemporaryOutputSurvivesAFailedReplace) {
  clFrontendFolder folder{true};
  ASSERT_TRUE(folder.Ready());
  const std::wstring bad = folder.In(L"broken.wav");
  ASSERT_TRUE(WriteFileBytes(bad, "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk"));
  const std::string old = "old content";
  const std::string users = "a file of the user's";
  ASSERT_TRUE(WriteFileBytes(folder.Out(L"broken.wav"), old));
  ASSERT_TRUE(WriteFileBytes(folder.Out(L"broken.wav.tmp.wav"), users));

  const TunemillResult r =
      RunProgram(folder.Tunemill(), L"-list_to_conv=\"" + WriteListFile({bad}) + L"\" -silent -format=WAVE -outdir=\"" +
                                        folder.Root() + L"out\" -exists=replace -engines=1");
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1u) << r.out;
  EXPECT_EQ(ReadFileBytes(folder.Out(L"broken.wav")), old);
  EXPECT_EQ(ReadFileBytes(folder.Out(L"broken.wav.tmp.wav")), users);
  EXPECT_FALSE(FileExists(folder.Out(L"broken.wav.tmp1.wav")));
}

}  // namespace
