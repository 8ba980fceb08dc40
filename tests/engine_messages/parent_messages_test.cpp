// The engine's outputs: real standard handles of a child process, real
// channels, and a plug-in-style library writing into them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TvCodePage.h"
#include "TvMessageChannel.h"
#include "TvParentMessages.h"
#include "TvTrace.h"
#include "ChildProcess.h"
#include "ProgramPaths.h"
#include "TextBytes.h"

namespace {

using tvtest::BinPath;
using tvtest::Utf16Bytes;

// Runs the helper with its standard output and error captured through pipes.
tvtest::ChildResult RunHelper(const std::wstring& mode) {
  tvtest::ChildOptions options;
  options.program = BinPath(L"engine_messages_helper.exe");
  options.arguments = mode;
  return tvtest::RunChild(options);
}

}  // namespace

TEST(ParentMessagesChild, CommandFileModeSendsOnlyUtf16Lines) {
  tvtest::ChildResult child = RunHelper(L"cmd");
  EXPECT_EQ(child.exitCode, 1u);  // the error line failed the run
  const std::wstring expectedOut =
      L"MSGTO: Tvx: Action: Encoding 'song'\r\n"
      L"MSGTO: Tvx: ActionInput: Decoding song.flac\r\n"
      L"MSGTO: Tvx: ActionOutput: Encoding\r\n"
      L"MSGTO: Tvx: PCDone: 50 %\r\n"
      L"MSGTO: Tvx: PCDone: 100 %\r\n"
      L"Note \u00e9t\u00e9\r\n";
  // Compared through EXPECT_TRUE so that a mismatch prints only the byte count instead of raw
  // UTF-16 bytes.
  EXPECT_TRUE(child.out == Utf16Bytes(expectedOut)) << child.out.size() << " bytes";
  EXPECT_TRUE(child.err == Utf16Bytes(L"Error: broken \u00e9t\u00e9  [TvRendermill::DecodeAudioBlock]\r\n"));
}

// Without command-file mode the error line is written in the ANSI code page, and silent mode
// leaves standard output empty.
TEST(ParentMessagesChild, SilentConsoleGetsOnlyTheErrors) {
  tvtest::ChildResult child = RunHelper(L"silent");
  EXPECT_EQ(child.exitCode, 1u);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, tv::WideToAnsi(L"Error: broken \u00e9t\u00e9  [TvRendermill::DecodeAudioBlock]\r\n"));
}

// The stars follow a 60-star scale written after the scale text: the PCDone steps at 50 % and 100
// % add 30 stars each.
TEST(ParentMessagesChild, ConsoleGetsAnsiTextScaleAndStars) {
  tvtest::ChildResult child = RunHelper(L"console");
  EXPECT_EQ(child.exitCode, 1u);
  const std::string expectedOut = "Encoding: WAVE\r\n"
                                  "\r\n" + tv::WideToAnsi(tv::kProgressScale) + " " +
                                  std::string(30, '*') + std::string(30, '*') +
                                  "\r\n" + tv::WideToAnsi(L"Note \u00e9t\u00e9\r\n") + "\r\n"
                                  "\r\n\r\n";
  EXPECT_EQ(child.out, expectedOut);
  EXPECT_EQ(child.err, tv::WideToAnsi(L"Error: broken \u00e9t\u00e9  [TvRendermill::DecodeAudioBlock]\r\n"));
}

// In-process: the outputs are pipes this test reads back.
class ParentMessagesFlush : public ::testing::Test {
 protected:
  // Four pipes: plug-ins write into errors_ and infos_ through handles_, whose third handle stays
  // null, and clParentMessages forwards to stdout_ and stderr_, which the tests read back.
  void SetUp() override {
    ASSERT_TRUE(errors_.Create(false));
    ASSERT_TRUE(infos_.Create(false));
    ASSERT_TRUE(stdout_.Create(false));
    ASSERT_TRUE(stderr_.Create(false));
    handles_ = {errors_.WriteHandle(), infos_.WriteHandle(), nullptr};
  }
  void Configure(bool commandFileMode, bool silent) {
    TvParentOutputs outputs;
    outputs.standardOutput = stdout_.WriteHandle();
    outputs.errorOutput = stderr_.WriteHandle();
    outputs.commandFileMode = commandFileMode;
    outputs.silent = silent;
    messages_.Configure(outputs);
  }
  clMessageChannel errors_, infos_, stdout_, stderr_;
  TvMessageHandles handles_ = {};
  clParentMessages messages_;
};

// Call 0 writes only a note and call 1 a note plus an error line; Flush returns true for the flush
// that met the error line, while Failed stays set from then on.
TEST_F(ParentMessagesFlush, PluginErrorLineFailsAlthoughItsCallSucceeded) {
  Configure(true, true);
  HMODULE plugin = LoadLibraryW(BinPath(L"engine_messages_test\\engine_messages_writer.dll").c_str());
  ASSERT_NE(plugin, nullptr);
  typedef int (*WriteReports)(const TvMessageHandles*, int);
  auto write = reinterpret_cast<WriteReports>(GetProcAddress(plugin, "WriteReports"));
  ASSERT_NE(write, nullptr);

  EXPECT_EQ(write(&handles_, 0), 1);
  EXPECT_FALSE(messages_.Flush(infos_, errors_));
  EXPECT_FALSE(messages_.Failed());
  EXPECT_EQ(write(&handles_, 1), 1);
  EXPECT_TRUE(messages_.Flush(infos_, errors_));
  EXPECT_TRUE(messages_.Failed());
  EXPECT_FALSE(messages_.Flush(infos_, errors_));  // nothing new, but the run stays failed
  EXPECT_TRUE(messages_.Failed());
  FreeLibrary(plugin);

  // In command-file mode both outputs carry UTF-16LE; each call's note reached standard output and
  // only the error line reached error output.
  EXPECT_TRUE(stdout_.ReadAvailable() == Utf16Bytes(L"Plug-in note\r\nPlug-in note\r\n"));
  EXPECT_TRUE(stderr_.ReadAvailable() == Utf16Bytes(L"Plug-in trouble  [clPlugin::Encode]\r\n"));
}

// "Hello\r\n" is 14 UTF-16 bytes; the first write of 5 ends in the middle of 'l', so Flush must
// keep the half character and the unfinished line until the other 9 bytes arrive, giving one whole
// ANSI line.
TEST_F(ParentMessagesFlush, LineSplitAcrossFlushesOnAnOddByteStaysWhole) {
  Configure(false, false);
  const std::string line = Utf16Bytes(L"Hello\r\n");
  DWORD written = 0;
  WriteFile(errors_.WriteHandle(), line.data(), 5, &written, nullptr);
  messages_.Flush(infos_, errors_);
  WriteFile(errors_.WriteHandle(), line.data() + 5, DWORD(line.size() - 5), &written, nullptr);
  messages_.Flush(infos_, errors_);
  EXPECT_EQ(stderr_.ReadAvailable(), "Hello\r\n");
}

// In console mode the Tvx messages meant for the parent are dropped instead of written.
TEST_F(ParentMessagesFlush, ParentMessagesNeverReachTheConsole) {
  Configure(false, false);
  messages_.SendTvxMessage(tv::RenderingAction());
  messages_.ShowInputAction(L"x");
  messages_.ShowOutputAction(L"y");
  EXPECT_EQ(stdout_.ReadAvailable(), "");
}

// Each repeated line is 50 characters, 100 bytes, so the loop stops at 2622 lines, 262200 bytes,
// the first count past 256 KiB; one Flush must forward all of it.
TEST_F(ParentMessagesFlush, BigBurstOfErrorTextArrivesWhole) {
  Configure(true, true);
  std::wstring burst;
  while (burst.size() * 2 < 256 * 1024) burst += L"Error: a long plug-in complaint, line after line\r\n";
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(errors_.WriteHandle(), burst.data(), DWORD(burst.size() * 2), &written, nullptr));
  EXPECT_TRUE(messages_.Flush(infos_, errors_));
  std::string got;
  bool broken = false;
  // Closing the write end lets the pipe report broken once drained, so the loop reads until every
  // forwarded byte has arrived.
  stderr_.CloseWriteEnd();
  while (!broken) got += stderr_.ReadAvailable(false, &broken);
  EXPECT_TRUE(got == Utf16Bytes(burst));
}
