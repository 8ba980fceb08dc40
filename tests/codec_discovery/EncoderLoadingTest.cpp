/*
 * Checks how clTvCodecHandler::LoadEncoder turns a codec name into a library path inside the
 * fixture's encoder folder. The fixture's anchor module is the calling module, and the copied test
 * encoder is the target. A plain name gets ".DLL" appended and is loaded once, with one enter and
 * one leave trace line around the load. A name that reaches outside the folder is refused before
 * any load is attempted, and each refusal writes one error line. A plain name that matches no file
 * fails without writing anything. IsPlainCodecName is checked on the same names, so the static
 * check and the loader must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "PluginFolderFixture.h"
#include "TvString.h"
#include "clTvCodecHandler.h"

using namespace tvtest;

namespace {

using EncoderLoading = PluginFolderTest;

TEST_F(EncoderLoading, LoadsCodecNamePlusDllFromTheEncoderFolder) {
  clTvCodecHandler handler;
  clTvEncoder encoder;
  ASSERT_TRUE(handler.LoadEncoder(L"tvtest", encoder, &handles_, module_));
  EXPECT_TRUE(encoder.HasInstance());
  const std::wstring trace = TraceText();
  // The trace must hold the exact path built from root_, the encoder subfolder and the name plus
  // ".DLL". When the count differs, the whole trace is printed as UTF-8.
  EXPECT_EQ(CountOf(trace, L"Loading Encoder '" + root_ + L"encoder\\tvtest.DLL'"), 1) << tv::WideToUtf8(trace);
  EXPECT_EQ(CountOf(trace, L"->->  [clTvCodecHandler::LoadEncoder]"), 1);
  EXPECT_EQ(CountOf(trace, L"<-<-  [clTvCodecHandler::LoadEncoder]"), 1);
}

TEST_F(EncoderLoading, CodecNameIsUsedUnchanged) {
  clTvCodecHandler handler;
  clTvEncoder encoder;
  EXPECT_TRUE(handler.LoadEncoder(L"TvTest", encoder, &handles_, module_));  // the file system ignores case
  EXPECT_EQ(CountOf(TraceText(), L"encoder\\TvTest.DLL'"), 1);
  // A trailing ".dll" is not stripped, so nothing is found and the wrapper is left without any
  // library, not just without an instance.
  EXPECT_FALSE(handler.LoadEncoder(L"tvtest.dll", encoder, &handles_, module_));  // tvtest.dll.DLL
  EXPECT_FALSE(encoder.HasLibrary());
  EXPECT_FALSE(handler.LoadEncoder(L"absent", encoder, &handles_, module_));
  EXPECT_EQ(ErrorText(), L"");  // plain names fail quietly; the caller reports
}

TEST_F(EncoderLoading, CodecNamesThatLeaveTheEncoderFolderAreRefused) {
  // A real encoder library waits outside the encoder folder for each attempt.
  CopyPlugin(L"encoder\\tvtest.dll", L"evil.DLL");
  // The subfolder and its copy make "sub\\inner" name a file that really exists, so its refusal
  // must come from the name check and not from a missing file.
  CreateDirectoryW((root_ + L"encoder\\sub").c_str(), nullptr);
  CopyPlugin(L"encoder\\tvtest.dll", L"encoder\\sub\\inner.DLL");
  // The ten names cover parent references with either slash, an absolute path, a drive-relative
  // name, subfolder paths, the bare parent reference, the empty name, ".." after a prefix, and a
  // UNC path.
  const std::wstring names[] = {L"..\\evil",      L"../evil",           root_ + L"evil", L"C:evil",
                                L"sub\\inner",    L"sub/inner",         L"..",           L"",
                                L"tv..\\..\\evil", L"\\\\server\\share\\x"};
  for (const std::wstring& name : names) {
    clTvCodecHandler handler;
    clTvEncoder encoder;
    EXPECT_FALSE(handler.LoadEncoder(name, encoder, &handles_, module_)) << tv::WideToUtf8(name);
    EXPECT_FALSE(encoder.HasLibrary()) << tv::WideToUtf8(name);
    EXPECT_FALSE(clTvCodecHandler::IsPlainCodecName(name)) << tv::WideToUtf8(name);
  }
  const std::wstring errors = ErrorText();
  // There is one error line for each of the ten names. The trace count below shows that no load
  // was ever started.
  EXPECT_EQ(CountOf(errors, L"is not a plain file name"), 10) << tv::WideToUtf8(errors);
  EXPECT_EQ(CountOf(errors, L"The codec name '..\\evil' is not a plain file name"), 1);
  EXPECT_EQ(CountOf(TraceText(), L"Loading Encoder"), 0);
}

// Spaces, parentheses and inner dots do not make a name unplain.
TEST_F(EncoderLoading, PlainNamesWithDotsAndSpacesAreAccepted) {
  for (const wchar_t* name : {L"tvtest", L"MP3 (LAME)", L"v1.2", L"a.b.c"})
    EXPECT_TRUE(clTvCodecHandler::IsPlainCodecName(name)) << tv::WideToUtf8(name);
}

}  // namespace
