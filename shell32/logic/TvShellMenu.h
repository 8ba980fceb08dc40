// The context-menu commands of the shell object, the texts it answers with,
// the programs its two commands start and the order of the files its pages
// get. No platform calls.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tv {

// Command offsets from the first identifier the shell grants.
enum ShellCommand { kCommandConvert = 0, kCommandEditTags = 1, kShellCommandCount = 2 };

struct ShellMenuCommand {
  const char* menuText;   // ANSI, as the menu shows it
  unsigned bitmapId;      // the item's bitmap resource
  const wchar_t* verb;    // exact, case-sensitive
  const wchar_t* helpText;
};

// The command at `offset`, or null for any other offset.
const ShellMenuCommand* ShellCommandAt(unsigned offset);
// The offset of `verb` (compared exactly), or -1.
int ShellCommandForVerb(const std::wstring& verb);

// The text a command-string request gets: the verb for the verb requests
// (`verbRequest`), the help text for every other one; "" for an unknown id.
std::wstring ShellCommandText(unsigned id, bool verbRequest);
// `text` as it fits a caller's buffer of `size` characters with terminator;
// size 0 means nothing fits.
std::wstring CutToBuffer(const std::wstring& text, size_t size);

// What one command starts.
struct ShellLaunchSetting {
  const wchar_t* program;        // beside the library
  const wchar_t* option;         // the option naming the list file
  bool noWindow;                 // the helper runs without a console
  const char* failureMessage;    // ANSI, in the error box
};
const ShellLaunchSetting& ShellLaunchFor(ShellCommand command);

// The files in the order the pages show them: ascending by full path,
// UTF-16 code units compared with only A-Z folded to lower case.
std::vector<std::wstring> SortedSelection(std::vector<std::wstring> files);

}  // namespace tv
