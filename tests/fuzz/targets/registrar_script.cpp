// The registrar script parser (the shell libraries' registration scripts):
// any resource bytes, in any of the text forms the reader accepts, parse or
// fail with a reason, never a fault; a parsed tree stays within its bounds.
#include "FuzzSupport.h"
#include "TvRegistrarScript.h"

static void CheckKeys(const std::vector<tv::RegistrarKey>& keys, int depth) {
  FUZZ_CHECK(depth <= tv::kMaxRegistrarDepth + 1);
  for (const auto& key : keys) CheckKeys(key.subkeys, depth + 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = tv::RegistrarScriptText(data, size);
  const tv::RegistrarReplacements replacements = {{L"MODULE", L"C:\\Program Files\\Tonvera\\TvShell.dll"},
                                                  {L"CLSID", L"{00000000-0000-0000-0000-000000000000}"}};
  tv::RegistrarScript script;
  std::wstring error;
  if (tv::ParseRegistrarScript(text, replacements, script, &error)) {
    for (const auto& tree : script.trees) CheckKeys(tree.keys, 1);
  } else {
    FUZZ_CHECK(!error.empty());
  }
  std::wstring expanded;
  (void)tv::ExpandRegistrarText(text, replacements, expanded);
  return 0;
}
