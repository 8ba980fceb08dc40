// The WAVE plug-in's LIST/INFO reader: any chunk body reads without a fault;
// the items read, written and read again are stable.
#include "FuzzSupport.h"
#include "InfoChunk.h"

static bool SameItems(const std::vector<tvw::InfoItem>& a, const std::vector<tvw::InfoItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].text != b[i].text) return false;
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tvw::Bytes body(data, data + size);
  const std::vector<tvw::InfoItem> items = tvw::parseInfoList(body);
  for (const auto& item : items) (void)tvw::infoIdToName(item.id);
  // The first writing normalises (empty texts go, texts become UTF-8); after it
  // writing and reading change nothing.
  const tvw::Bytes once = tvw::buildInfoList(items);
  const std::vector<tvw::InfoItem> read = tvw::parseInfoList(once);
  const tvw::Bytes twice = tvw::buildInfoList(read);
  FUZZ_CHECK(twice == once);
  FUZZ_CHECK(SameItems(tvw::parseInfoList(twice), read));
  FUZZ_CHECK(once.size() % 2 == 0);
  return 0;
}
