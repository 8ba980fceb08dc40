// The WAVE plug-in's ID3v2 reader: any tag reads without a fault; a tag list
// written and read back is the same list (after one writing has brought it
// to the written form: version 2.4, UTF-8, known names as frames).
#include "FuzzSupport.h"
#include "Id3Tag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tvw::Id3Contents first = tvw::parseId3(data, size);
  if (first.version == 0) FUZZ_CHECK(first.tags.empty());
  const tvw::Bytes once = tvw::buildId3(first.tags, first.unknown);
  const tvw::Id3Contents second = tvw::parseId3(once.data(), once.size());
  const tvw::Bytes twice = tvw::buildId3(second.tags, second.unknown);
  const tvw::Id3Contents third = tvw::parseId3(twice.data(), twice.size());
  FUZZ_CHECK(third.tags == second.tags);
  FUZZ_CHECK(third.unknown.size() == second.unknown.size());
  return 0;
}
