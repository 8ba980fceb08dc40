/*
 * Answers shell lookups from two tables indexed by ShellCommand offset, so kCommands and kLaunches
 * must both stay in the enum's order. It also sorts the selection with a compare that folds only
 * A-Z.
 */
#include "TvShellMenu.h"

#include <algorithm>

#include "TvListFile.h"

namespace tv {

namespace {

const ShellMenuCommand kCommands[kShellCommandCount] = {
    {"Convert To", 203, L"Convert_To", L"Tonvera: Convert Selected File(s) to..."},
    {"Edit ID-Tag", 211, L"Edit_IDTag", L"Tonvera: Edit Audio ID Tag(s)"},
};

const ShellLaunchSetting kLaunches[kShellCommandCount] = {
    {kFrontEndProgram, kFrontEndListOption, false, "Error running Tunemill"},
    {L"tipfetchinfo.exe", L"-edit_tags", true, "Error running TipfetchInfo to display ID Tag Edit"},
};

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// Characters are compared after folding, and a shorter prefix sorts first, so "a" precedes "ab".
bool PathBefore(const std::wstring& a, const std::wstring& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wchar_t x = FoldAscii(a[i]);
    const wchar_t y = FoldAscii(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

const ShellMenuCommand* ShellCommandAt(unsigned offset) {
  return offset < kShellCommandCount ? &kCommands[offset] : nullptr;
}

int ShellCommandForVerb(const std::wstring& verb) {
  for (int i = 0; i < kShellCommandCount; ++i)
    if (verb == kCommands[i].verb) return i;
  return -1;
}

std::wstring ShellCommandText(unsigned id, bool verbRequest) {
  const ShellMenuCommand* command = ShellCommandAt(id);
  if (!command) return std::wstring();
  return verbRequest ? command->verb : command->helpText;
}

// Keeps at most size - 1 characters to leave room for the terminator: "Convert" in a 4-character
// buffer becomes "Con".
std::wstring CutToBuffer(const std::wstring& text, size_t size) {
  if (size == 0) return std::wstring();
  return text.size() >= size - 1 ? text.substr(0, size - 1) : text;
}

const ShellLaunchSetting& ShellLaunchFor(ShellCommand command) {
  // Every value except kCommandEditTags, out-of-range ones included, gets the first entry.
  return kLaunches[command == kCommandEditTags ? 1 : 0];
}

std::vector<std::wstring> SortedSelection(std::vector<std::wstring> files) {
  // The sort is stable, so paths equal after folding ("A.mp3", "a.mp3") keep their given order.
  std::stable_sort(files.begin(), files.end(), PathBefore);
  return files;
}

}  // namespace tv
