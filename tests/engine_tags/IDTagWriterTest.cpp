/*
 * Tests tv::IDTagWriter inside the plugin folder fixture. SetUp builds a tag block with one text
 * tag and one three-byte picture tag, plus a console writer that collects everything printed. Each
 * test passes the block for a destination whose extension picks the decoder. Results are checked
 * through the sidecar file the test decoder writes, the console text, the trace and the plugin
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "IDTagWriter.h"
#include "PluginFolderFixture.h"
#include "TvString.h"
#include "clTagList.h"

using namespace tvtest;

namespace {

class IDTagWriting : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    clTagList list;
    list.Add(L"ARTIST", L"A");
    list.Add(L"_albumart_1_Cover", L"image/jpeg", "\xFF\xD8\xFF", 3);
    block_ = list.Save();
    // Each call appends its text, and a line end when asked, so a test can compare the whole
    // console output as one string.
    console_ = [this](const std::wstring& text, bool lineEnd) { consoleText_ += text + (lineEnd ? L"\n" : L""); };
  }
  // What the test decoder wrote for a destination (it keeps tags beside the file).
  std::vector<std::uint8_t> WrittenTags(const std::wstring& destination) {
    return ReadFileData(destination + L".tvtags");
  }

  std::vector<std::uint8_t> block_;
  std::wstring consoleText_;
  tv::ConsoleWriter console_;
};

TEST_F(IDTagWriting, WritesTheBlockThroughTheDestinationsDecoder) {
  const std::wstring destination = root_ + L"out.tvt";
  // The block size is passed as a signed 32-bit count.
  ASSERT_TRUE(tv::IDTagWriter(destination, block_.data(), std::int32_t(block_.size()), &handles_, console_, module_));
  EXPECT_EQ(WrittenTags(destination), block_);
  EXPECT_EQ(consoleText_, L"Writing ID Tags: Done\n");
  const std::wstring trace = TraceText();
  // The writer's entry and exit marks must each appear exactly once, along with one decoder
  // lookup.
  EXPECT_EQ(CountOf(trace, L"->->  [TvRendermill::IDTagWriter]"), 1) << tv::WideToUtf8(trace);
  EXPECT_EQ(CountOf(trace, L"<-<-  [TvRendermill::IDTagWriter]"), 1);
  EXPECT_EQ(CountOf(trace, L"->->  [clTvCodecHandler::FindDecoder]"), 1);
  bool setSeen = false;
  // The plugin log must show the Set call carrying the block's size and the destination path.
  for (const auto& line : PluginLog()) setSeen |= line.find(L"Set IDTags number=" + std::to_wstring(block_.size()) +
                                                           L" text=" + destination) != std::wstring::npos;
  EXPECT_TRUE(setSeen);
}

TEST_F(IDTagWriting, SilentRunPrintsNothing) {
  const std::wstring destination = root_ + L"quiet.tvt";
  // A null console writer prints nothing, but the tags are still written.
  ASSERT_TRUE(tv::IDTagWriter(destination, block_.data(), std::int32_t(block_.size()), &handles_, nullptr, module_));
  EXPECT_EQ(WrittenTags(destination), block_);
}

TEST_F(IDTagWriting, NothingToWriteReturnsAtOnce) {
  EXPECT_TRUE(tv::IDTagWriter(root_ + L"x.tvt", nullptr, 10, &handles_, console_, module_));
  EXPECT_TRUE(tv::IDTagWriter(root_ + L"x.tvt", block_.data(), 0, &handles_, console_, module_));
  EXPECT_EQ(consoleText_, L"");
  EXPECT_EQ(TraceText(), L"");
  EXPECT_TRUE(PluginLog().empty());
}

TEST_F(IDTagWriting, FormatNoDecoderReadsSucceedsWithoutWriting) {
  const std::wstring destination = root_ + L"out.zzz";
  // An extension that no decoder reads still returns true and prints Done, while nothing is
  // written.
  EXPECT_TRUE(tv::IDTagWriter(destination, block_.data(), std::int32_t(block_.size()), &handles_, console_, module_));
  EXPECT_TRUE(WrittenTags(destination).empty());
  EXPECT_EQ(consoleText_, L"Writing ID Tags: Done\n");
}

TEST_F(IDTagWriting, RefusedTagsFailWithoutDone) {
  // The knob makes the decoder refuse the IDTags Set. The writer then returns false, and the
  // console stops after the prefix, with no "Done" and no line end.
  SetKnob(tvknob::kDecoder, tvknob::kFail, L"Set:IDTags");
  const std::wstring destination = root_ + L"refused.tvt";
  EXPECT_FALSE(tv::IDTagWriter(destination, block_.data(), std::int32_t(block_.size()), &handles_, console_, module_));
  EXPECT_EQ(consoleText_, L"Writing ID Tags: ");
  // The trace stays balanced for whatever the engine traces next.
  EXPECT_EQ(CountOf(TraceText(), L"<-<-  [TvRendermill::IDTagWriter]"), 1);
}

}  // namespace
