// The list file reader (the batch converter's list for the front end): any
// bytes read without a fault; the paths read, written and read again are the
// same paths.
#include "FuzzSupport.h"
#include "TvListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::wstring> paths = tv::ParseListBytes(data, size);
  for (const auto& p : paths) FUZZ_CHECK(!p.empty() && p.find_first_of(L"\r\n") == std::wstring::npos);
  const std::string bytes = tv::ListFileBytes(paths);
  FUZZ_CHECK(tv::ParseListBytes(bytes.data(), bytes.size()) == paths);
  FUZZ_CHECK(tv::ParseListText(tv::ListFileText(paths)) == paths);
  return 0;
}
