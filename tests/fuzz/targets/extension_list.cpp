// The decoder extension list reader: any bytes read without a fault; a list
// read and written again reads back the same.
#include "FuzzSupport.h"
#include "TvAudioInfoAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::wstring> extensions;
  if (!tv::ReadExtensionList(data, size, extensions)) {
    FUZZ_CHECK(extensions.empty());
    return 0;
  }
  const std::vector<std::uint8_t> written = tv::WriteExtensionList(extensions);
  std::vector<std::wstring> again;
  FUZZ_CHECK(tv::ReadExtensionList(written.data(), written.size(), again));
  FUZZ_CHECK(again == extensions);
  return 0;
}
