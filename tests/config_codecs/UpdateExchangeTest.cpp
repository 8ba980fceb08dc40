// The update check against a small HTTP server of the test's own on
// 127.0.0.1 (tests/support): one connection, the request bytes kept, answered
// as told and closed (or kept open, or never ending). The check's questions
// and messages are answered by a subclass.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FileBytes.h"
#include "HttpTestServer.h"
#include "TempFolder.h"
#include "TvUpdateCheck.h"
#include "TvUpdateExchange.h"

namespace {

using Ending = tvtest::HttpEnding;

// The support server, addressed as the update check takes it.
class clTestServer : public tvtest::HttpTestServer {
 public:
  using HttpTestServer::HttpTestServer;
  tv::UpdateServerAddress Address() const { return {"127.0.0.1", Port()}; }
};

// Answers the question with Yes and records what the check showed.
class clAnsweredCheck : public tv::clUpdateCheck {
 public:
  using clUpdateCheck::clUpdateCheck;
  // This is the reply AskToConnect gives. False makes Run return Declined before any connection.
  bool answer = true;
  // Holds every text the check showed, in order, so a test can compare the whole sequence or just
  // its last entry.
  std::vector<std::wstring> shown;
  // Holds the links handed to the shell. Install adds here only for links that pass the web
  // address test.
  std::vector<std::wstring> opened;

 protected:
  bool AskToConnect() override {
    shown.push_back(tv::UpdateQuestionText());
    return answer;
  }
  void ShowConnectionFailed() override { shown.push_back(tv::UpdateConnectionFailedText()); }
  void ShowNoUpdates() override { shown.push_back(tv::kNoUpdatesText); }
  void ShowNotWebAddress(const std::wstring& link) override { shown.push_back(tv::NotWebAddressText(link)); }
  void ShowUpdates() override { shown.push_back(L"updates dialog"); }
  // Stands in for the shell: it records the link and reports success without opening anything.
  bool OpenInShell(const std::wstring& link) override {
    opened.push_back(link);
    return true;
  }
};

class UpdateExchangeTest : public testing::Test {
 protected:
  // Lays out a program folder inside a fresh temporary folder. The program version is the first
  // line of Versions\Tvx.txt. Each encoder DLL is paired with Versions\Compression\<name>.txt
  // holding its version: Flac is at 1.2b, wave is at R14, and Ogg has none. The DLLs are empty,
  // because only their names count.
  void SetUp() override {
    ASSERT_TRUE(winsock_.Started());
    ASSERT_TRUE(temp_.Ready());
    folder_ = temp_.Path();
    temp_.MakeFolder(L"Versions\\Compression");
    temp_.MakeFolder(L"encoder");
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Tvx.txt", "R14\r\nolder line\r\n"));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"encoder\\Flac.dll", ""));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Compression\\Flac.txt", "1.2b\n"));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"encoder\\Ogg.dll", ""));  // no version file: never offered
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"encoder\\wave.dll", ""));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Compression\\wave.txt", "R14"));
  }

  // Winsock stays started for the fixture's whole life. SetUp fails the test if the startup did
  // not succeed.
  tv::clWinsock winsock_;
  tvtest::TempFolder temp_{L"TvUpdateCheck"};
  std::wstring folder_;
};

// FLAC 1.3 differs from the local 1.2b, and OGG has no local version file. The lone last line is
// no record, so exactly one update results.
const char kTwoRecordsAndATrailingLine[] =
    "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"
    "FLAC\r\n1.3\r\nhttp://www.kestrune.com/flac.htm\r\n"
    "OGG\r\n2.0\r\nhttp://www.kestrune.com/ogg.htm\r\n"
    "tonvera tunemill\r\n";

TEST_F(UpdateExchangeTest, SendsTheExactRequestAndComparesTwoRecords) {
  clTestServer server(kTwoRecordsAndATrailingLine, Ending::Close);
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer(server.Address());
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::Updates);
  EXPECT_EQ(server.Request(),
            "GET /prog_versions.txt HTTP/1.0\r\nUser-Agent: Tonvera Updater\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_EQ(check.Updates().size(), 1u);  // OGG has no version file; the trailing line is no record
  EXPECT_EQ(check.Updates()[0].name, L"Flac");
  EXPECT_EQ(check.Updates()[0].newVersion, L"1.3");
  EXPECT_EQ(check.Updates()[0].link, L"http://www.kestrune.com/flac.htm");
  // The question comes before connecting, and the updates dialog comes after the comparison.
  EXPECT_EQ(check.shown, (std::vector<std::wstring>{tv::UpdateQuestionText(), L"updates dialog"}));
  // The temporary file holds the body while the check lives.
  EXPECT_NE(GetFileAttributesW(check.TempPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The path is captured inside the block. Once the check is destroyed at the block's end, the file
// must be gone.
TEST_F(UpdateExchangeTest, TemporaryFileGoesWithTheCheck) {
  clTestServer server(kTwoRecordsAndATrailingLine, Ending::Close);
  std::wstring path;
  {
    clAnsweredCheck check(nullptr, folder_);
    check.SetServer(server.Address());
    check.Run();
    path = check.TempPath();
    ASSERT_FALSE(path.empty());
  }
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UpdateExchangeTest, ProgramAndCodecUpdatesWithLetterCase) {
  clTestServer server(
      "HTTP/1.1 200 OK\r\n\r\n"
      "WAVE\nr14\nhttp://w\n"                 // a version differing only in letter case: no update
      "Tonvera Tunemill\nR15\nhttp://t\n"
      "flac\n1.2B\nhttp://f\n",
      Ending::Close);
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer(server.Address());
  // The program's R15 differs from the local R14. "1.2B" and "r14" differ from the local versions
  // only by letter case, so the program is the one update.
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::Updates);
  ASSERT_EQ(check.Updates().size(), 1u);
  EXPECT_EQ(check.Updates()[0].name, L"Tonvera Tunemill");
  EXPECT_EQ(check.Updates()[0].kind, tv::ProductKind::Program);
}

TEST_F(UpdateExchangeTest, EveryFailureGivesTheConnectionMessage) {
  struct Case {
    const char* name;
    const char* response;
  };
  // The cases are a non-200 status even with a valid body, a 200 with an empty body, a response
  // without a status line, and nothing at all. Each must end in ConnectionFailed, with the
  // connection message shown last and no updates kept.
  const Case cases[] = {
      {"404", "HTTP/1.0 404 Not Found\r\n\r\nFLAC\r\n9\r\nhttp://x\r\n"},
      {"empty body", "HTTP/1.0 200 OK\r\n\r\n"},
      {"no status line", "FLAC\r\n9\r\nhttp://x\r\n\r\n"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clTestServer server(c.response, Ending::Close);
    clAnsweredCheck check(nullptr, folder_);
    check.SetServer(server.Address());
    EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::ConnectionFailed);
    EXPECT_EQ(check.shown.back(), tv::UpdateConnectionFailedText());
    EXPECT_TRUE(check.Updates().empty());
  }
}

TEST_F(UpdateExchangeTest, NoServerGivesTheConnectionMessage) {
  uint16_t port = 0;
  { clTestServer gone("", Ending::Close); port = gone.Port(); }  // a port nobody listens on now
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer({"127.0.0.1", port});
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::ConnectionFailed);
}

TEST_F(UpdateExchangeTest, MatchingVersionsGiveNoUpdates) {
  // Both records equal the local versions up to letter case (1.2B against 1.2b, r14 against R14),
  // so no update is found and the no-updates text is shown last.
  clTestServer server("HTTP/1.0 200 OK\r\n\r\nFlac\r\n1.2B\r\nhttp://f\r\nTONVERA TUNEMILL\r\nr14\r\nhttp://t\r\n",
                      Ending::Close);
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer(server.Address());
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::NoUpdates);
  EXPECT_EQ(check.shown.back(), tv::kNoUpdatesText);
}

TEST_F(UpdateExchangeTest, DeclinedQuestionConnectsNowhere) {
  clAnsweredCheck check(nullptr, folder_);
  check.answer = false;
  // Because the question is declined, the unreachable port 1 is never tried. No temporary file is
  // made, and the question is the only text shown.
  check.SetServer({"127.0.0.1", 1});
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::Declined);
  EXPECT_TRUE(check.TempPath().empty());
  EXPECT_EQ(check.shown.size(), 1u);
}

TEST_F(UpdateExchangeTest, EndlessResponseStopsAtTheLimit) {
  // The endless server keeps sending after the header, and the receive buffer stops at
  // kDefaultLimit, so Run fails. The sender's byte count being at least that limit shows that the
  // limit, not the sender, ended the receive.
  clTestServer server("HTTP/1.0 200 OK\r\n\r\n", Ending::Endless);
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer(server.Address());
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::ConnectionFailed);
  EXPECT_EQ(check.shown.back(), tv::UpdateConnectionFailedText());
  EXPECT_GE(server.BytesSent(), tv::clReceiveBuffer::kDefaultLimit);  // it was the limit that ended it
}

TEST_F(UpdateExchangeTest, ConnectionKeptOpenEndsAfterTheInactivityLimit) {
  // A shortened limit shows the rule; the real 30 s limit is checked once below.
  clTestServer server(kTwoRecordsAndATrailingLine, Ending::KeepOpen, 60000);
  clAnsweredCheck check(nullptr, folder_);
  check.SetServer(server.Address());
  // With the inactivity limit lowered through Limits(), the open connection ends the receive after
  // at least 1500 ms and well under 20 s. The full body having arrived does not end it, because
  // the end of the body is only known when the connection closes.
  check.Limits().inactivityMs = 1500;
  const DWORD start = GetTickCount();
  EXPECT_EQ(check.Run(), tv::UpdateCheckOutcome::ConnectionFailed);
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 1500u);
  EXPECT_LT(took, 20000u);
}

TEST_F(UpdateExchangeTest, ConnectionKeptOpenEndsAfterThirtySeconds) {
  clTestServer server(kTwoRecordsAndATrailingLine, Ending::KeepOpen, 45000);
  std::string body;
  const DWORD start = GetTickCount();
  // No Limits() call is made here, so the default inactivity limit applies. The elapsed time must
  // fall between 30 s and 42 s.
  EXPECT_FALSE(tv::FetchVersionsFile(server.Address(), body));
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 30000u);
  EXPECT_LT(took, 42000u);
}

TEST_F(UpdateExchangeTest, OnlyWebLinksAreOpened) {
  clAnsweredCheck check(nullptr, folder_);
  // Each non-web link makes Install return false without calling OpenInShell, and it shows the
  // not-a-web-address text, which is checked for the last link. The https link is passed to the
  // shell unchanged.
  EXPECT_FALSE(check.Install(L"file:///C:/Windows/System32/calc.exe"));
  EXPECT_FALSE(check.Install(L"C:\\Windows\\System32\\calc.exe"));
  EXPECT_FALSE(check.Install(L"\\\\server\\share\\setup.exe"));
  EXPECT_TRUE(check.opened.empty());
  EXPECT_EQ(check.shown.back(), tv::NotWebAddressText(L"\\\\server\\share\\setup.exe"));
  EXPECT_TRUE(check.Install(L"https://www.kestrune.com/flac.htm"));
  EXPECT_EQ(check.opened, (std::vector<std::wstring>{L"https://www.kestrune.com/flac.htm"}));
}

}  // namespace
