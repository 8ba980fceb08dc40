// The information helper's request file readers (path, "<tempF>", tag
// deletion and tag writing requests): any bytes read without a fault; a
// request read and written again reads back the same.
#include "FuzzSupport.h"
#include "TvInfoRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);

  std::wstring path;
  if (tv::ParsePathRequest(bytes, path)) {
    FUZZ_CHECK(!path.empty());
    std::wstring again;
    FUZZ_CHECK(tv::ParsePathRequest(tv::PathRequestBytes(path), again));
    FUZZ_CHECK(again == path);
  }

  std::string ansi;
  if (tv::ParseTempFRequest(bytes, ansi)) {
    std::string again;
    FUZZ_CHECK(tv::ParseTempFRequest(tv::TempFRequestBytes(ansi), again));
    // The field holds 259 bytes and its zero; a reader takes all 260.
    FUZZ_CHECK(again == ansi.substr(0, tv::kTempFPathBytes - 1));
  }

  tv::DelTagRequest del;
  if (tv::ParseDelTagRequest(bytes, del)) {
    tv::DelTagRequest again;
    FUZZ_CHECK(tv::ParseDelTagRequest(tv::DelTagRequestBytes(del), again));
    FUZZ_CHECK(again.path == del.path && again.all == del.all);
    if (!del.all) FUZZ_CHECK(again.names == del.names);
    (void)tv::TagNameList(del.names);
  }

  tv::SetTagsRequest set;
  if (tv::ParseSetTagsRequest(bytes, set)) {
    tv::SetTagsRequest again;
    FUZZ_CHECK(tv::ParseSetTagsRequest(tv::SetTagsRequestBytes(set), again));
    FUZZ_CHECK(again.tagBlock == set.tagBlock && again.path == set.path);
  }

  std::size_t offset = 0;
  std::wstring line;
  // Line by line to the end; an odd last byte is left unread.
  for (int i = 0; i < 64 && offset + 1 < size; ++i) {
    const std::size_t before = offset;
    bool ended = false;
    if (!tv::ReadUtf16Line(data, size, &offset, line, 64, &ended)) break;
    FUZZ_CHECK(offset > before && offset <= size);
  }
  return 0;
}
