// The update check's bytes and comparison: the request, the receive buffer,
// the response, the versions file, the product and update entries, the
// dialog rows and the link rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TvUpdateHttp.h"
#include "TvUpdateVersions.h"

namespace {

TEST(UpdateHttpTest, RequestBytesCarryNoPortAndNoProxyHeader) {
  EXPECT_EQ(tv::UpdateRequest("www.kestrune.com"),
            "GET /prog_versions.txt HTTP/1.0\r\nUser-Agent: Tonvera Updater\r\nHost: www.kestrune.com\r\n\r\n");
  tv::UpdateServerAddress address;
  ASSERT_TRUE(tv::ParseUpdateServer("127.0.0.1:8123", address));
  EXPECT_EQ(address.host, "127.0.0.1");
  EXPECT_EQ(address.port, 8123);
  EXPECT_EQ(tv::UpdateRequest(address.host).find("8123"), std::string::npos);
}

TEST(UpdateHttpTest, ServerValueIsAHostWithAnOptionalPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A value without a colon takes port 80. A given port must be all digits from 1 to 65535, so
  // "h:0", "h:65536", "h:" and "h:8x" fail, as do an empty text and an empty host before the
  // colon. Even a failed case must leave the host shown, because the host is compared for every
  // case while the port is compared only on success.
  const Case cases[] = {{"www.kestrune.com", true, "www.kestrune.com", 80}, {"10.0.0.1:81", true, "10.0.0.1", 81},
                        {"h:65535", true, "h", 65535},  {"h:0", false, "h", 80},
                        {"h:65536", false, "h", 80},    {"h:", false, "h", 80},
                        {"h:8x", false, "h", 80},       {"", false, "", 80},
                        {":80", false, "", 80}};
  for (const Case& c : cases) {
    tv::UpdateServerAddress address;
    EXPECT_EQ(tv::ParseUpdateServer(c.text, address), c.ok) << c.text;
    EXPECT_EQ(address.host, c.host) << c.text;
    if (c.ok) {
      EXPECT_EQ(address.port, c.port) << c.text;
    }
  }
}

TEST(UpdateHttpTest, BufferGrowsByItsRuleAndStopsAtTheLimit) {
  tv::clReceiveBuffer buffer;
  EXPECT_EQ(buffer.Capacity(), 20000u);
  size_t room = 0;
  size_t expectedCapacity = 20000;
  while (buffer.Filled() < 50000) {
    const size_t filled = buffer.Filled();
    // This is the growth rule the buffer must follow. It grows only when fewer than 128 bytes of
    // room remain, and then to filled + 128 + (filled + 256) / 3. With 100 bytes committed per
    // round, at filled 19900 the room is 100, so the capacity becomes 19900 + 128 + 20156 / 3 =
    // 19900 + 128 + 6718 = 26746.
    if (expectedCapacity - filled < 128) expectedCapacity = filled + 128 + (filled + 256) / 3;
    char* place = buffer.Space(room);
    ASSERT_NE(place, nullptr);
    // Far from the limit, Space offers exactly 128 bytes. Committing only 100 models a short
    // receive, so the next Space starts right after the committed bytes.
    ASSERT_EQ(room, 128u);
    std::memset(place, 'x', 100);  // fewer bytes than asked, as a receive may give
    buffer.Commit(100);
    ASSERT_EQ(buffer.Capacity(), expectedCapacity) << "after " << filled;
  }

  // An endless sender fills the buffer up to the limit, then gets no more room.
  tv::clReceiveBuffer limited(70000);
  size_t total = 0;
  // Space returns null once the limit is reached. Near the limit it offers less than 128 bytes, so
  // the total lands exactly on the limit: 546 full chunks make 69888 bytes, which leaves a last
  // room of 112.
  while (char* place = limited.Space(room)) {
    ASSERT_LE(room, 128u);
    std::memset(place, 'y', room);
    limited.Commit(room);
    total += room;
    ASSERT_LE(total, 70000u);
  }
  EXPECT_TRUE(limited.AtLimit());
  EXPECT_EQ(limited.Filled(), 70000u);
  EXPECT_EQ(limited.Bytes(), std::string(70000, 'y'));
  // The default limit is 1 << 20 = 1048576 bytes.
  EXPECT_EQ(tv::clReceiveBuffer::kDefaultLimit, 1u << 20);
}

TEST(UpdateHttpTest, ParsesTheStatusLineAndTheBody) {
  struct Case {
    const char* response;
    bool ok;
    int status;
    const char* body;
  };
  // The "HTTP/" marker is found in any letter case, even after leading text, but it must stand
  // before the blank line that ends the header. The body is everything after the first CRLFCRLF,
  // and it is empty when there is none. A status that is not digits parses as 0 and still
  // succeeds.
  const Case cases[] = {
      {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nA\r\n1\r\nu\r\n", true, 200, "A\r\n1\r\nu\r\n"},
      {"http/1.1 404 Not Found\r\n\r\nmissing", true, 404, "missing"},
      {"HTTP/1.0 200 OK\r\n\r\n", true, 200, ""},
      {"HTTP/1.0 200 OK\r\n", true, 200, ""},  // no end of header: no body
      {"garbage HtTp/2.0 200\r\n\r\nbody", true, 200, "body"},
      {"200 OK\r\n\r\nHTTP/1.0 200 OK", false, 0, ""},  // the status line must stand before the body
      {"", false, 0, ""},
      {"HTTP/1.0 abc\r\n\r\nb", true, 0, "b"},
  };
  for (const Case& c : cases) {
    // These are seeded with values the parser must overwrite. A failure must still reset status to
    // 0 and clear the body, so a parse that leaves them untouched fails the case.
    int status = -1;
    std::string body = "stale";
    EXPECT_EQ(tv::ParseUpdateResponse(c.response, status, body), c.ok) << c.response;
    EXPECT_EQ(status, c.status) << c.response;
    EXPECT_EQ(body, c.ok ? c.body : "") << c.response;
  }
}

TEST(UpdateVersionsTest, RecordsOfThreeLinesWithTheTrailingLineIgnored) {
  // Each record is three lines. Lines may end in CRLF, LF or a lone CR, as the mixed separators
  // show. A last group of fewer than three lines is dropped, and empty text gives no records.
  const auto records = tv::ParseVersionsFile(L"Tonvera Tunemill\r\nR15\r\nhttp://a/t\nflac\r1.3\nhttp://a/f\r\ntrailing\r\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, L"Tonvera Tunemill");
  EXPECT_EQ(records[0].version, L"R15");
  EXPECT_EQ(records[1].name, L"flac");
  EXPECT_EQ(records[1].version, L"1.3");
  EXPECT_EQ(records[1].link, L"http://a/f");
  EXPECT_TRUE(tv::ParseVersionsFile(L"").empty());
}

TEST(UpdateVersionsTest, ComparesNamesAndVersionsWithoutLetterCase) {
  // The program entry comes from the first argument. Each codec entry is named by its file name
  // without folder and extension, and the codecs are sorted by that name. A codec with an empty
  // version gets no entry, so the three entries are the program, Flac and wave.
  const auto products = tv::BuildProductEntries(
      L"R14", {{L"C:\\p\\encoder\\wave.dll", L"R14"}, {L"C:\\p\\encoder\\Flac.dll", L"1.2b"},
               {L"C:\\p\\encoder\\Ogg.dll", L""}});  // no version file: never compared
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[1].name, L"Flac");  // sorted by file name
  EXPECT_EQ(products[2].name, L"wave");
  // Records are walked in their own order, and names are matched without letter case. An update
  // needs versions that differ beyond letter case, so "r14" against "R14" gives none, and OGG
  // matches no entry. The update keeps the entry's spelling of the name but takes the version and
  // link from the record.
  const auto updates = tv::FindUpdates(products, tv::ParseVersionsFile(L"OGG\n2\nhttp://o\n"
                                                                        L"FLAC\n1.3\nhttp://f\n"
                                                                        L"WAVE\nr14\nhttp://w\n"  // case only: no update
                                                                        L"tonvera tunemill\nR15\nhttp://t\n"));
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].name, L"Flac");  // in the order of the records
  EXPECT_EQ(updates[0].kind, tv::ProductKind::Codec);
  EXPECT_EQ(updates[0].newVersion, L"1.3");
  EXPECT_EQ(updates[0].link, L"http://f");
  EXPECT_EQ(updates[1].name, L"Tonvera Tunemill");
  EXPECT_EQ(updates[1].kind, tv::ProductKind::Program);
  // An empty program version with no codecs yields no entries at all.
  EXPECT_TRUE(tv::BuildProductEntries(L"", {}).empty());
}

// Each row is flattened to its kind letter, name, value and link joined by "|". The letter is
// indexed by the numeric kind, so kinds must number 0 to 3.
std::vector<std::wstring> Describe(const std::vector<tv::UpdateRow>& rows) {
  std::vector<std::wstring> out;
  for (const auto& row : rows) {
    static const wchar_t* const kKinds[] = {L"T", L"C", L"E", L"U"};
    out.push_back(std::wstring(kKinds[int(row.kind)]) + L"|" + row.name + L"|" + row.value + L"|" + row.link);
  }
  return out;
}

TEST(UpdateVersionsTest, DialogRowsHeadProgramsAndCodecs) {
  using tv::ProductKind;
  // The rows are a title, then a heading for each kind that has updates, with program updates
  // before codec updates and an empty row between the groups. Each update reads "Update to: " plus
  // its version, with its link.
  const std::vector<std::wstring> both = {
      L"T|Updates Available||", L"C|Program Updates||",           L"U|Tonvera Tunemill|Update to: R15|http://t",
      L"E|||",                  L"C|Codec Updates||",             L"U|Flac|Update to: 1.3|http://f",
      L"U|Ogg|Update to: 2|http://o"};
  EXPECT_EQ(Describe(tv::BuildUpdateRows({{L"Tonvera Tunemill", ProductKind::Program, L"R15", L"http://t"},
                                          {L"Flac", ProductKind::Codec, L"1.3", L"http://f"},
                                          {L"Ogg", ProductKind::Codec, L"2", L"http://o"}})),
            both);
  const std::vector<std::wstring> codecs = {L"T|Updates Available||", L"C|Codec Updates||",
                                            L"U|Flac|Update to: 1.3|http://f"};
  // With codec updates only, neither the program heading nor the separating empty row appears.
  EXPECT_EQ(Describe(tv::BuildUpdateRows({{L"Flac", ProductKind::Codec, L"1.3", L"http://f"}})), codecs);
}

TEST(UpdateVersionsTest, OnlyAbsoluteWebAddressesAreOpened) {
  struct Case {
    const wchar_t* link;
    bool open;
  };
  const Case cases[] = {
      {L"http://www.kestrune.com/flac.htm", true}, {L"HTTPS://kestrune.com/x?y=1", true},
      {L"file:///C:/Windows/System32/calc.exe", false}, {L"C:\\Windows\\System32\\calc.exe", false},
      {L"\\\\server\\share\\setup.exe", false},     {L"calc.exe", false},
      {L"http://", false},                           {L"http:///etc", false},
      {L"http:\\\\server\\share", false},           {L"ftp://x/y", false},
      {L"http://x/a b", false},                      {L" http://x/", false},
      {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tv::IsWebAddress(c.link), c.open) << c.link;
  EXPECT_EQ(tv::NotWebAddressText(L"C:\\x.exe"), L"The link \"C:\\x.exe\" is not a web address; it was not opened.");
  EXPECT_EQ(tv::UpdateQuestionText(), L"Connect to www.kestrune.com and check for updates?");
  EXPECT_EQ(tv::UpdateConnectionFailedText(),
            L"Unable to connect to www.kestrune.com, check internet connection / firewall");
}

}  // namespace
