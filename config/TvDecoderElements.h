// The property element names each decoder plug-in of the program's folder
// reports ("Property Elements", and "Default Property Elements" when asked),
// one list per decoder in the folder listing's order. A plug-in that does not
// load or gives no instance contributes nothing.
#pragma once
#include <string>
#include <vector>

namespace tv {

struct DecoderElements {
  std::vector<std::vector<std::wstring>> properties;
  std::vector<std::vector<std::wstring>> defaults;  // filled only when asked for
};

DecoderElements GatherDecoderElements(const std::wstring& programFolder, bool withDefaults);

// Is this 64-bit Windows? True for a 64-bit process, and for a 32-bit one under WOW64.
bool RunningOnWindows64();

}  // namespace tv
