// The WAVE plug-in's ID3v2 reader: any tag reads without a fault; a tag list
// written and read back is the same list (after one writing has brought it
// to the written form: version 2.4, UTF-8, known names as frames).
#include "FuzzSupport.h"
#include "Id3Tag.h"

// Pictures compare by number and data: ID3v2 wants each picture's
// description unique, so two pictures of one kind come back as "Kind" and
// "Kind 2".
static bool SameList(const tvw::TagList& a, const tvw::TagList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (tvw::isAlbumArtName(a[i].name)) {
      if (tvw::tagKey(a[i].name) != tvw::tagKey(b[i].name) || a[i].data != b[i].data) return false;
    } else if (!(a[i] == b[i])) {
      return false;
    }
  }
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tvw::Id3Contents first = tvw::parseId3(data, size);
  if (first.version == 0) FUZZ_CHECK(first.tags.empty());
  const tvw::Bytes once = tvw::buildId3(first.tags, first.unknown);
  const tvw::Id3Contents second = tvw::parseId3(once.data(), once.size());
  const tvw::Bytes twice = tvw::buildId3(second.tags, second.unknown);
  const tvw::Id3Contents third = tvw::parseId3(twice.data(), twice.size());
  FUZZ_CHECK(SameList(third.tags, second.tags));
  FUZZ_CHECK(third.unknown.size() == second.unknown.size());
  return 0;
}
