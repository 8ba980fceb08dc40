/*
 * Decides what a TvConfig run does: ConfigArgumentsStart skips the program path, clCommandLine
 * parses the rest, and the options are tested in a fixed priority.
 */
#include "TvConfigCommand.h"

#include "clCommandLine.h"

namespace tv {

size_t ConfigArgumentsStart(const std::wstring& commandText) {
  // A text not starting with a quote is parsed from its first character.
  if (commandText.empty() || commandText[0] != L'"') return 1;
  const size_t closing = commandText.find(L'"', 1);
  // An unclosed quote leaves nothing after the program name.
  return closing == std::wstring::npos ? commandText.size() + 1 : closing + 2;
}

ConfigAction ChooseConfigAction(const std::wstring& commandText) {
  clCommandLine options;
  options.Parse(commandText, ConfigArgumentsStart(commandText));
  if (options.HasOption(L"tvuninstall")) return ConfigAction::Uninstall;
  if (options.HasOption(L"codecinstall")) return ConfigAction::CodecInstall;
  if (options.HasOption(L"tvinstall")) return ConfigAction::FirstInstall;
  return ConfigAction::Dialog;
}

}  // namespace tv
