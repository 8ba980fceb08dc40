// Where the encoder writes while an existing destination waits, and the crash
// guard's line built without the heap.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TvConversionRules.h"
#include "TvCrashGuard.h"

namespace {

// The extension is taken only from after the last backslash or slash, so "a.b" in a folder gives
// none, and a trailing dot counts as the extension ".". The temporary path adds ".tmp" and then
// repeats the extension, so "song.mp3" becomes "song.mp3.tmp.mp3".
TEST(TemporaryName, ExtensionIsTakenFromTheFileNameOnly) {
  struct Case {
    std::wstring destination, extension, temporary;
  } cases[] = {
      {L"C:\\a.b\\song", L"", L"C:\\a.b\\song.tmp"},
      {L"C:\\a.b\\song.mp3", L".mp3", L"C:\\a.b\\song.mp3.tmp.mp3"},
      {L"C:\\a.b/song", L"", L"C:\\a.b/song.tmp"},
      {L"song", L"", L"song.tmp"},
      {L"C:\\x\\song.", L".", L"C:\\x\\song..tmp."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tv::DestinationExtension(c.destination), c.extension) << c.destination;
    EXPECT_EQ(tv::TemporaryDestinationPath(c.destination), c.temporary) << c.destination;
  }
  // The ignore check looks only at the file name and ignores case: a folder named "x.IGNORE" does
  // not count, while a name ending ".Ignore" does.
  EXPECT_FALSE(tv::IsIgnoreDestination(L"C:\\x.IGNORE\\song"));
  EXPECT_TRUE(tv::IsIgnoreDestination(L"C:\\x.y\\song.Ignore"));
}

TEST(TemporaryName, LaterAttemptsNumberTheMarkerAndKeepTheLength) {
  // A later attempt puts its number straight after ".tmp", before the repeated extension.
  EXPECT_EQ(tv::TemporaryDestinationPath(L"C:\\m\\song.mp3", 1), L"C:\\m\\song.mp3.tmp1.mp3");
  EXPECT_EQ(tv::TemporaryDestinationPath(L"C:\\m\\song", 12), L"C:\\m\\song.tmp12");
  const std::wstring destination = L"C:\\" + std::wstring(300, L'x') + L".mp3";
  for (unsigned attempt : {0u, 1u, 10u, 999u}) {
    const std::wstring path = tv::TemporaryDestinationPath(destination, attempt);
    EXPECT_EQ(path.size(), 259u) << attempt;
    EXPECT_EQ(path.substr(path.size() - 4), L".mp3") << attempt;
  }
}

TEST(TemporaryName, FirstNameNoFileHasIsChosen) {
  const std::wstring destination = L"C:\\m\\song.mp3";
  std::set<std::wstring> files;
  // The lambda stands for the file system: a path is taken when it is in the set.
  const auto taken = [&files](const std::wstring& path) { return files.count(path) != 0; };
  EXPECT_EQ(tv::UnusedTemporaryDestinationPath(destination, taken), L"C:\\m\\song.mp3.tmp.mp3");
  files.insert(L"C:\\m\\song.mp3.tmp.mp3");
  files.insert(L"C:\\m\\song.mp3.tmp1.mp3");
  // The unnumbered name and attempt 1 are both taken, so attempt 2 is the first free one.
  EXPECT_EQ(tv::UnusedTemporaryDestinationPath(destination, taken), L"C:\\m\\song.mp3.tmp2.mp3");
  // When every candidate is taken, the result is empty.
  EXPECT_EQ(tv::UnusedTemporaryDestinationPath(destination, [](const std::wstring&) { return true; }), L"");
}

TEST(CrashLine, FixedStorageFormCutsAndTerminates) {
  wchar_t line[64];
  const std::wstring full = tv::CrashLine(0xC0000005, reinterpret_cast<const void*>(0x1234), L"plugin.dll");
  // FormatCrashLine writes into caller storage. With 64 characters of room it keeps 63 and
  // terminates them, giving the first 63 characters of the heap-built CrashLine.
  const size_t length = tv::FormatCrashLine(line, 64, 0xC0000005, reinterpret_cast<const void*>(0x1234), L"plugin.dll");
  EXPECT_EQ(length, 63u);
  EXPECT_EQ(std::wstring(line), full.substr(0, 63));
  wchar_t roomy[512];
  // With room enough, the returned length covers the whole line, so both forms give the same text.
  EXPECT_EQ(std::wstring(roomy, tv::FormatCrashLine(roomy, 512, 0xC0000005, reinterpret_cast<const void*>(0x1234),
                                                     L"plugin.dll")),
            full);
  // A null module name formats the same as an empty one.
  EXPECT_EQ(tv::FormatCrashLine(roomy, 512, 1, nullptr, nullptr),
            tv::CrashLine(1, nullptr, L"").size());
}

}  // namespace
