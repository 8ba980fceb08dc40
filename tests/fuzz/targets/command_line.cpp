// clCommandLine over any text (the bytes as UTF-16 units): parses without a
// fault, and every option it lists is found again by its name.
#include "FuzzSupport.h"
#include "clCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::wstring text = fuzz::Utf16Units(data + 1, size - 1);
  clCommandLine options;
  options.Parse(text, data[0] % 4);
  for (std::size_t i = 0; i < options.OptionCount() && i < 64; ++i) {
    std::wstring name, value;
    FUZZ_CHECK(options.OptionAt(i, name, value));
    FUZZ_CHECK(options.HasOption(name));
    std::wstring found;
    FUZZ_CHECK(options.GetOption(name, found));
    (void)options.OptionValue(name);
  }
  std::wstring name, value;
  FUZZ_CHECK(!options.OptionAt(options.OptionCount(), name, value));
  return 0;
}
