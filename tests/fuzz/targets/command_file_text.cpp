// The engine's command file: its bytes decoded to text, then parsed as the
// engine's options, as Rendermill does with -tvcmd.
#include "FuzzSupport.h"
#include "TvCommandFileText.h"
#include "clCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = tv::DecodeCommandFileText(data, size);
  FUZZ_CHECK(text.size() <= size / 2);
  FUZZ_CHECK(text.find(L'\0') == std::wstring::npos);
  clCommandLine options;
  options.Parse(text, 1);
  std::wstring value;
  for (const wchar_t* name : {L"infile", L"outfile", L"convert_to", L"tag", L"dspeffect1", L"silent"})
    options.GetOption(name, value);
  return 0;
}
