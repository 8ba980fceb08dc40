/*
 * Turns the program's whole command line into TunemillOptions. It skips the program path, hands
 * the rest to clCommandLine, then reads each known option by name. A value that makes no sense is
 * added to errors instead of ending the parse, so one run can report every bad option. An option
 * that is absent leaves its field at the "not given" default.
 */
#include "TmOptions.h"

#include "clCommandLine.h"

namespace tunemill {

namespace {

// The option text after the program path (quoted or not).
size_t ArgumentStart(const std::wstring& text) {
  // For a quoted program path, the arguments begin two past the closing quote, after the quote and
  // one space. For example, in "C:\a b\t.exe" -silent the quote is at 13, so parsing starts at 15,
  // the dash. An unclosed quote gives 1.
  if (!text.empty() && text[0] == L'"') {
    const size_t quote = text.find(L'"', 1);
    return quote == std::wstring::npos ? 1 : quote + 2;
  }
  const size_t space = text.find(L' ');
  // Without a space, the result is size + 1, one past the end of the text.
  return space == std::wstring::npos ? text.size() + 1 : space + 2;
}

bool ReadNumber(const std::wstring& value, int64_t& number) {
  // At most 12 digits keeps the value below 10^12, so it cannot overflow. Only digits are
  // accepted, so "", "-5" and "+5" are refused.
  if (value.empty() || value.size() > 12) return false;
  number = 0;
  for (wchar_t c : value) {
    if (c < L'0' || c > L'9') return false;
    number = number * 10 + (c - L'0');
  }
  return true;
}

}  // namespace

TunemillOptions ParseTunemillOptions(const std::wstring& text) {
  TunemillOptions options;
  clCommandLine line;
  line.Parse(text, ArgumentStart(text));
  std::wstring value;
  if (line.GetOption(L"list_to_conv", value)) {
    options.hasList = true;
    options.listFile = value;
  }
  options.silent = line.HasOption(L"silent");
  if (line.GetOption(L"format", value)) {
    // Giving -format= with an empty value stores the empty format but leaves hasFormat false.
    options.hasFormat = !value.empty();
    options.format = value;
  }
  if (line.GetOption(L"outdir", value)) {
    options.hasOutFolder = true;
    options.outFolder = value;
  }
  if (line.GetOption(L"exists", value)) {
    options.hasPolicy = ExistsPolicyFromWord(value, options.policy);
    if (!options.hasPolicy) options.errors.push_back(L"-exists must be skip, replace or newname, not '" + value + L"'.");
  }
  int64_t number = 0;
  if (line.GetOption(L"engines", value)) {
    // Values outside 1..64, such as "0" or "65", go to errors and leave engines at 0.
    if (ReadNumber(value, number) && number >= 1 && number <= 64)
      options.engines = int(number);
    else
      options.errors.push_back(L"-engines must be a number from 1 to 64, not '" + value + L"'.");
  }
  struct Limit {
    const wchar_t* name;
    int64_t* target;
  };
  // The three limits share one loop through pointers to their fields. Any value ReadNumber
  // accepts, including 0, is stored.
  for (const Limit& limit : {Limit{L"watchdog_ms", &options.watchdogMs}, Limit{L"stall_ms", &options.stallMs},
                             Limit{L"grace_ms", &options.graceMs}}) {
    if (!line.GetOption(limit.name, value)) continue;
    if (ReadNumber(value, number))
      *limit.target = number;
    else
      options.errors.push_back(std::wstring(L"-") + limit.name + L" must be a number of milliseconds, not '" + value +
                               L"'.");
  }
  return options;
}

int EngineCount(int chosen, int processors) {
  // A chosen count of 0 or less falls back to the processor count, and the result is then clamped.
  // For example, 0 with 128 processors gives 64, and 0 with 0 processors gives 1.
  int count = chosen > 0 ? chosen : processors;
  if (count < 1) count = 1;
  if (count > 64) count = 64;
  return count;
}

}  // namespace tunemill
