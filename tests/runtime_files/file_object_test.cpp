/*
 * Tests the file object against real files in a temporary folder, a path longer than 260
 * characters, and a named pipe. Errors are observed through a ScriptedPrompt installed by
 * clScopedFilePrompt: its recorded boxes show which text and caption were raised, and its scripted
 * answers decide whether a failed open, read or write is tried again. Handle ownership is checked
 * as well: attached handles survive Close and the destructor, while owned ones move with the
 * object and are closed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FilesTestSupport.h"
#include "TvFile.h"
#include "TvFileSystem.h"
#include "TvFolder.h"

using namespace tv;
using tvtest::ScriptedPrompt;

namespace {

// gtest builds a new fixture for each test, so each test has its own temporary folder.
class FileObject : public testing::Test {
 protected:
  tvtest::TempFolder folder{L"tvfiles"};
};

}  // namespace

TEST_F(FileObject, CreatesWritesAndReadsBack) {
  const std::wstring path = folder / L"data.bin";
  {
    clTvFile file;
    ASSERT_TRUE(file.Create(path, false));
    EXPECT_TRUE(file.Write("hello ", 6));
    EXPECT_TRUE(file.Write("world", 5));
    EXPECT_EQ(file.Size(), 11u);
  }  // closed by the destructor
  EXPECT_EQ(tvtest::ReadFileBytes(path), "hello world");

  clTvFile file;
  ASSERT_TRUE(file.OpenRead(path, false));
  char buffer[32] = {};
  bool failed = true;
  // kSeekNone continues where the last read stopped: "hello", then " wo", then the 3 bytes "rld".
  // kSeekFromEnd starts at the end, so it reads 0 bytes without failing.
  EXPECT_EQ(file.Read(buffer, 5, kSeekFromStart, &failed), 5u);
  EXPECT_FALSE(failed);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(file.Read(buffer, 3, kSeekNone, &failed), 3u);
  EXPECT_EQ(std::string(buffer, 3), " wo");
  // A short read at the end of the file is no failure.
  EXPECT_EQ(file.Read(buffer, sizeof(buffer), kSeekNone, &failed), 3u);
  EXPECT_FALSE(failed);
  EXPECT_EQ(file.Read(buffer, sizeof(buffer), kSeekFromEnd, &failed), 0u);
  EXPECT_FALSE(failed);
}

TEST_F(FileObject, SeekModesForWrites) {
  const std::wstring path = folder / L"modes.bin";
  clTvFile file;
  // Trace: "abcdef"; "XY" at the start gives "XYcdef"; "!" at the end gives "XYcdef!"; "?"
  // continues after it, giving "XYcdef!?".
  ASSERT_TRUE(file.Create(path, false, true));
  EXPECT_TRUE(file.Write("abcdef", 6));
  EXPECT_TRUE(file.Write("XY", 2, kSeekFromStart));
  EXPECT_TRUE(file.Write("!", 1, kSeekFromEnd));
  EXPECT_TRUE(file.Write("?", 1, kSeekNone));
  file.Close();
  EXPECT_EQ(tvtest::ReadFileBytes(path), "XYcdef!?");
}

// Narrow text takes 1 byte per character and wide text 2, and the line end matches that width. So
// the file holds "ab\r\n" (4 bytes), then é\r\n as e9 00 0d 00 0a 00 (6 bytes), then "c" (1 byte):
// 11 bytes in all. An empty wide string writes nothing and still succeeds.
TEST_F(FileObject, TextWritesHaveNoTerminatorAndLineEndsInTheirWidth) {
  const std::wstring path = folder / L"text.txt";
  clTvFile file;
  ASSERT_TRUE(file.Create(path, false));
  EXPECT_TRUE(file.WriteText(std::string("ab"), true));
  EXPECT_TRUE(file.WriteText(std::wstring(L"\u00e9"), true));
  EXPECT_TRUE(file.WriteText(std::string("c"), false));
  EXPECT_TRUE(file.WriteText(std::wstring(), false));
  file.Close();
  EXPECT_EQ(tvtest::ReadFileBytes(path), std::string("ab\r\n\xe9\0\r\0\n\0c", 11));
}

TEST_F(FileObject, OpensAPathOf300CharactersThroughTheLongForm) {
  // For a 40-character folder the path grows 40, 101, 162, 223, then 284, and the file name is 300
  // - 284 - 4 = 12 'f's.
  std::wstring deep = folder.Path();
  // Folders of up to 60 characters, ending between 280 and 286 whatever the temporary folder's length.
  while (deep.size() < 280) deep += std::wstring(std::min<size_t>(60, 285 - deep.size()), L'd') + L"\\";
  ASSERT_TRUE(CreateFolderTree(deep));
  std::wstring path = deep + std::wstring(300 - deep.size() - 4, L'f') + L".bin";
  ASSERT_EQ(path.size(), 300u);
  EXPECT_EQ(LongPath(path, 260), L"\\\\?\\" + path);

  clTvFile file;
  ASSERT_TRUE(file.Create(path, false));
  EXPECT_TRUE(file.WriteText(std::string("deep"), false));
  file.Close();
  ASSERT_TRUE(file.OpenRead(path, false));
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u);
  EXPECT_EQ(std::string(buffer, 4), "deep");
  file.Close();
  EXPECT_EQ(FileSizeByName(path), 4u);
  EXPECT_TRUE(FileExists(path));
  // The new folder holds only the file, so the first entry must be it.
  clFolderEnum entries(deep, L"*", true);
  ASSERT_TRUE(entries.Next());
  EXPECT_EQ(entries.FullPath(), path);
  EXPECT_TRUE(FileDelete(path));
  EXPECT_FALSE(FileExists(path));
}

// Any write access gives the write caption, even together with read. Each case has its own prompt
// answering Cancel, so each open shows exactly one box.
TEST_F(FileObject, OpenFailureAsksRetryWithTheCaptionOfTheAccess) {
  const std::wstring missing = folder / L"later.txt";
  struct Case {
    DWORD access;
    const wchar_t* caption;
  } cases[] = {{GENERIC_READ, L"File Read Error"},
               {GENERIC_WRITE, L"File Write Error"},
               {GENERIC_READ | GENERIC_WRITE, L"File Write Error"}};
  for (const Case& c : cases) {
    ScriptedPrompt prompt({false});
    tv::clScopedFilePrompt use(prompt);
    clTvFile file;
    EXPECT_FALSE(file.Open(missing, c.access, OPEN_EXISTING, true, true));
    ASSERT_EQ(prompt.boxes.size(), 1u);
    EXPECT_TRUE(prompt.boxes[0].question);
    EXPECT_EQ(prompt.boxes[0].text, L"Unable to open '" + missing + L"'");
    EXPECT_EQ(prompt.boxes[0].caption, c.caption);
  }
}

// First failure: the hook runs with no file present, so the retry fails again. Second failure: the
// hook creates the file and the retry succeeds. That gives two boxes and a 4-byte file.
TEST_F(FileObject, RetryRepeatsTheOpen) {
  const std::wstring path = folder / L"appears.txt";
  ScriptedPrompt prompt({true, true});
  int asked = 0;
  prompt.beforeAnswer = [&] {
    if (++asked == 2) tvtest::WriteFileBytes(path, "here");  // the user fixes the cause, then retries
  };
  tv::clScopedFilePrompt use(prompt);
  clTvFile file;
  EXPECT_TRUE(file.OpenRead(path, true));
  EXPECT_EQ(prompt.boxes.size(), 2u);
  EXPECT_EQ(file.Size(), 4u);
}

// Without show-errors, later calls on the unopened object fail quietly as well. The read returns 0
// and sets failed.
TEST_F(FileObject, WithoutShowErrorsNoBoxIsShown) {
  ScriptedPrompt prompt;
  tv::clScopedFilePrompt use(prompt);
  clTvFile file;
  EXPECT_FALSE(file.OpenRead(folder / L"missing.txt", false));
  char c;
  bool failed = false;
  EXPECT_EQ(file.Read(&c, 1, kSeekNone, &failed), 0u);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_FALSE(file.Write(nullptr, 3));
  EXPECT_TRUE(prompt.boxes.empty());
}

// The write fails, is retried once, fails again and is cancelled: two boxes, and the file is
// unchanged.
TEST_F(FileObject, FailedReadsAndWritesAskRetryAndCancelFails) {
  const std::wstring path = folder / L"ro.txt";
  tvtest::WriteFileBytes(path, "abc");
  ScriptedPrompt prompt({true, false});  // one retry, then cancel
  tv::clScopedFilePrompt use(prompt);

  clTvFile reader;
  ASSERT_TRUE(reader.OpenRead(path, true));
  EXPECT_FALSE(reader.Write("x", 1));  // the handle has no write access
  ASSERT_EQ(prompt.boxes.size(), 2u);
  EXPECT_EQ(prompt.boxes[0].text, L"Unable to write to '" + path + L"'");
  EXPECT_EQ(prompt.boxes[0].caption, L"File Write Error");
  reader.Close();
  EXPECT_EQ(tvtest::ReadFileBytes(path), "abc");

  // The prompt installed later is the one used. Its script is empty, so the first read failure is
  // cancelled after one box.
  ScriptedPrompt readPrompt;
  tv::clScopedFilePrompt useRead(readPrompt);
  clTvFile writer;
  ASSERT_TRUE(writer.Open(path, GENERIC_WRITE, OPEN_EXISTING, true, true));
  char buffer[4];
  bool failed = false;
  EXPECT_EQ(writer.Read(buffer, sizeof(buffer), kSeekFromStart, &failed), 0u);  // no read access
  EXPECT_TRUE(failed);
  ASSERT_EQ(readPrompt.boxes.size(), 1u);
  EXPECT_EQ(readPrompt.boxes[0].text, L"Unable to read from '" + path + L"'");
  EXPECT_EQ(readPrompt.boxes[0].caption, L"File Read Error");
}

// A null buffer with a length gives an OK box rather than a Retry question, and Size 0 shows that
// nothing reached the file.
TEST_F(FileObject, NullBufferWrites) {
  ScriptedPrompt prompt;
  tv::clScopedFilePrompt use(prompt);
  clTvFile file;
  ASSERT_TRUE(file.Create(folder / L"null.bin", true));
  EXPECT_TRUE(file.Write(nullptr, 0));  // nothing to write is a success
  EXPECT_TRUE(prompt.boxes.empty());
  EXPECT_FALSE(file.Write(nullptr, 4));
  ASSERT_EQ(prompt.boxes.size(), 1u);
  EXPECT_FALSE(prompt.boxes[0].question);  // an OK box
  EXPECT_EQ(prompt.boxes[0].text, L"Error writing a NULL buffer to file");
  EXPECT_EQ(prompt.boxes[0].caption, L"File Write Error");
  EXPECT_EQ(file.Size(), 0u);
}

// The second Attach makes the destructor face the same handle. The final WriteFile succeeding
// proves the handle is still open, and "!" lands after the text because the file position is
// shared.
TEST_F(FileObject, AnAttachedHandleStaysOpenAfterClose) {
  const std::wstring path = folder / L"attached.txt";
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  {
    clTvFile file;
    file.Attach(handle);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.WriteText(std::string("via object"), true));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    file.Attach(handle);
  }  // and the destructor leaves it open as well
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(handle, "!", 1, &written, nullptr));
  EXPECT_TRUE(CloseHandle(handle));
  EXPECT_EQ(tvtest::ReadFileBytes(path), "via object\r\n!");
}

// The delete at the end checks that neither the moved-from object nor Close left the handle open.
TEST_F(FileObject, AnOwnedHandleIsClosedSoTheFileCanBeDeleted) {
  const std::wstring path = folder / L"owned.txt";
  clTvFile moved;
  {
    clTvFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_WRITE, CREATE_ALWAYS, false, false));
    moved = std::move(file);
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_TRUE(moved.Write("1", 1));
  moved.Close();
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// i*7 cut to a byte covers every byte value, zero included. An empty file succeeds and leaves data
// empty even though it held the earlier content, and a missing file fails.
TEST_F(FileObject, ReadsAWholeFile) {
  std::string content(100000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7);
  tvtest::WriteFileBytes(folder / L"whole.bin", content);
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(folder / L"whole.bin", &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), content);
  tvtest::WriteFileBytes(folder / L"empty.bin", "");
  EXPECT_TRUE(ReadWholeFile(folder / L"empty.bin", &data));
  EXPECT_TRUE(data.empty());
  EXPECT_FALSE(ReadWholeFile(folder / L"none.bin", &data));
}

// A non-blocking pipe whose buffer is nearly full refuses a write; once the
// reader has drained it, Retry writes the data, and the reader gets every
// byte exactly once.
TEST_F(FileObject, RetryAfterAFailedWriteWritesEachByteOnce) {
  // The process id in the name keeps concurrent test processes from sharing a pipe. Buffers of 64
  // bytes and PIPE_NOWAIT make a write into a full pipe fail at once instead of waiting.
  const std::wstring name = L"\\\\.\\pipe\\tvfiles_retry_" + std::to_wstring(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                   64, 64, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE client = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);

  std::string received;
  auto drain = [&] {
    char chunk[256];
    DWORD available = 0;
    // Reads at most 256 bytes at a time until nothing is left. As beforeAnswer, it empties the
    // pipe before each Retry is answered.
    while (PeekNamedPipe(client, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      DWORD got = 0;
      if (!ReadFile(client, chunk, available < sizeof(chunk) ? available : DWORD(sizeof(chunk)), &got,
                    nullptr) || got == 0)
        break;
      received.append(chunk, got);
    }
  };
  ScriptedPrompt prompt({true, true, true});
  prompt.beforeAnswer = drain;
  tv::clScopedFilePrompt use(prompt);

  clTvFile file;
  // The name given here is the one shown in the error text.
  file.Attach(server, L"pipe");
  file.SetShowErrors(true);
  const std::string first(50, 'f'), second = "0123456789abcdefghijklmnopqrstuv";
  ASSERT_TRUE(file.Write(first.data(), DWORD(first.size())));
  // 50 + 32 = 82 bytes exceeds the 64-byte buffer, so this write fails at least once before a
  // drain makes room.
  EXPECT_TRUE(file.Write(second.data(), DWORD(second.size())));  // does not fit until drained
  // The final drain collects the bytes of the successful retry, which arrived after the last drain
  // inside the prompt.
  drain();
  EXPECT_GE(prompt.boxes.size(), 1u);
  EXPECT_EQ(prompt.boxes[0].text, L"Unable to write to 'pipe'");
  // An exact match shows that retrying after a refused write sends no byte twice.
  EXPECT_EQ(received, first + second);
  file.Close();
  CloseHandle(client);
  // The attached server handle is closed by the test because Close leaves attached handles open.
  CloseHandle(server);
}
