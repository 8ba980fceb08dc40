// The tag block reader (the list every plug-in hands its host): any bytes
// read without a fault; what was read, written again, reads back the same.
#include "FuzzSupport.h"
#include "TvTagBlock.h"
#include "clTagList.h"

static bool SameElements(const std::vector<clTagElement>& a, const std::vector<clTagElement>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value || a[i].data != b[i].data) return false;
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<clTagElement> elements;
  const bool whole = tv::ReadTagBlock(data, std::int64_t(size), elements);
  if (whole) FUZZ_CHECK(size >= 4);

  // What was read is a list the writer takes; its block reads back whole and equal.
  const std::vector<std::uint8_t> block = tv::WriteTagBlock(elements);
  std::vector<clTagElement> again;
  FUZZ_CHECK(tv::ReadTagBlock(block.data(), std::int64_t(block.size()), again));
  FUZZ_CHECK(SameElements(elements, again));
  FUZZ_CHECK(tv::WriteTagBlock(again) == block);

  // The list class over the same bytes, and its operations on what it read.
  clTagList list;
  FUZZ_CHECK(list.Load(data, std::int64_t(size)) == whole);
  FUZZ_CHECK(SameElements(list.Elements(), elements));
  if (!list.Empty()) {
    const std::wstring first = list.At(0).name;
    FUZZ_CHECK(list.Find(first) != nullptr);
    clTagList copy = list;
    copy.Merge(list, true);
    copy.RemoveHidden(clTagList::kKeepAlbumArt);
    copy.Take(first);
    copy.Remove(first);
  }
  return 0;
}
