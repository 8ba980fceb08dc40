/*
 * Returns dialog templates straight from the resources at 96 dpi. At any other dpi it returns a
 * copy cached per id, with the font's point size scaled by dpi/96. The copies live in a
 * function-static map that SetDialogTemplateDpi clears, so pointers handed out before a dpi change
 * become invalid.
 */
#include "TvDialogTemplate.h"

#include <cstring>
#include <map>
#include <vector>

namespace tv {
namespace {

int g_dpi = 96;

std::map<int, std::vector<WORD>>& Copies() {
  static std::map<int, std::vector<WORD>> copies;
  return copies;
}

// Index (in WORDs) after a name-or-ordinal field.
size_t SkipNameOrOrdinal(const std::vector<WORD>& words, size_t at) {
  // A position past the end is returned unchanged, so the later bounds check fails rather than
  // reading out of range.
  if (at >= words.size()) return at;
  // A 0 word is an empty field, 0xFFFF is followed by one ordinal word, and anything else is a
  // null-terminated string.
  if (words[at] == 0) return at + 1;
  if (words[at] == 0xFFFF) return at + 2;
  while (at < words.size() && words[at] != 0) ++at;
  return at + 1;
}

}  // namespace

void SetDialogTemplateDpi(int dpi) {
  // A zero or negative dpi falls back to 96, which means the templates are used as they are.
  g_dpi = dpi > 0 ? dpi : 96;
  Copies().clear();
}

const DLGTEMPLATE* DialogTemplate(HINSTANCE resources, int id) {
  HRSRC found = FindResourceW(resources, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  HGLOBAL loaded = found ? LoadResource(resources, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return nullptr;
  if (g_dpi == 96) return static_cast<const DLGTEMPLATE*>(bytes);
  auto& copy = Copies()[id];
  if (copy.empty()) {
    const DWORD size = SizeofResource(resources, found);
    // An odd byte count is rounded up to whole WORDs, and one zero WORD is added; e.g. 101 bytes
    // gives 51 + 1 = 52 WORDs.
    copy.resize((size + 1) / 2 + 1);
    std::memcpy(copy.data(), bytes, size);
    // DLGTEMPLATEEX: 13 WORDs of header, then menu, class, title, and the font's point size.
    if (copy[1] == 0xFFFF) {
      DWORD style = 0;
      std::memcpy(&style, &copy[6], sizeof style);
      size_t at = SkipNameOrOrdinal(copy, 13);
      at = SkipNameOrOrdinal(copy, at);
      at = SkipNameOrOrdinal(copy, at);
      // The point size is present only with DS_SETFONT, and MulDiv rounds; e.g. 8 points at 144
      // dpi becomes 12. A classic DLGTEMPLATE copy is returned unscaled.
      if ((style & DS_SETFONT) && at < copy.size()) copy[at] = static_cast<WORD>(MulDiv(copy[at], g_dpi, 96));
    }
  }
  return reinterpret_cast<const DLGTEMPLATE*>(copy.data());
}

}  // namespace tv
