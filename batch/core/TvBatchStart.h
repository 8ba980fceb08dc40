// The batch converter's start-up rules: the start folder from the command
// line and the path steps to find it in the tree, the stored window
// placement and the divider.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Everything after the program name (after the closing quote when the text
// starts with a quote, else after the first space), spaces trimmed at both
// ends; quotes are kept. "" means no start folder.
std::wstring BatchStartFolder(const std::wstring& commandText);
// The paths of the tree levels down to the folder: "C:\", "C:\Music\", ...
// (a trailing "\" on the folder is ignored).
std::vector<std::wstring> StartFolderSteps(const std::wstring& folder);

struct StoredPlacement {
  uint32_t x = 0, y = 0, w = 0, h = 0;
};
// The stored rectangle is used when X and Y are above 0 and inside the
// desktop and W and H above 50; otherwise the window opens maximised.
bool UseStoredPlacement(const StoredPlacement& stored, int desktopWidth, int desktopHeight);
// The divider: 0 gives a third of the desktop width, anything below 100 is 100.
int EffectiveDivider(uint32_t stored, int desktopWidth);

}  // namespace tv
