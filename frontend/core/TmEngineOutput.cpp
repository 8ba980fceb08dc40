/*
 * Decodes what an engine sends back. clEngineLineReader turns pieces of standard output into whole
 * UTF-16 lines, keeping an odd byte and unended text between calls until TakeRest flushes them.
 * ParseEngineLine sorts a line into percent, action or other, and the error-file helpers read that
 * file's lines and strip the trace suffix for display.
 */
#include "TmEngineOutput.h"

#include <cwchar>

namespace tunemill {

namespace {

const wchar_t kPrefix[] = L"MSGTO: Tvx: ";

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A line ends at CR, LF or CR LF, so CR LF counts once; when rest is given, unended text goes
// there, otherwise it becomes the last line.
std::vector<std::wstring> SplitLines(const std::wstring& text, std::wstring* rest) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n') ? end + 2 : end + 1;
  }
  if (rest) *rest = text.substr(start);
  else if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

void clEngineLineReader::Add(const std::string& bytes) {
  carry_ += bytes;
  // Only whole two-byte code units are decoded, low byte first; an odd last byte stays in carry_
  // for the next piece.
  const size_t whole = carry_.size() & ~size_t(1);
  std::wstring text = partial_;
  for (size_t i = 0; i < whole; i += 2)
    text.push_back(wchar_t(static_cast<unsigned char>(carry_[i]) | (static_cast<unsigned char>(carry_[i + 1]) << 8)));
  carry_.erase(0, whole);
  // A CR at the very end may be the first half of CR LF: it waits too.
  std::wstring rest;
  std::wstring complete = text;
  std::wstring heldCr;
  // The pieces "a\r" and "\nb" give the line a and leave b waiting, rather than a and an extra
  // empty line.
  if (!complete.empty() && complete.back() == L'\r') {
    complete.pop_back();
    heldCr = L"\r";
  }
  for (std::wstring& line : SplitLines(complete, &rest)) lines_.push_back(std::move(line));
  partial_ = rest + heldCr;
}

std::vector<std::wstring> clEngineLineReader::TakeLines() {
  std::vector<std::wstring> lines;
  lines.swap(lines_);
  return lines;
}

std::vector<std::wstring> clEngineLineReader::TakeRest() {
  std::vector<std::wstring> lines = TakeLines();
  std::wstring rest = partial_;
  while (!rest.empty() && rest.back() == L'\r') rest.pop_back();
  if (!rest.empty()) lines.push_back(rest);
  partial_.clear();
  carry_.clear();
  return lines;
}

EngineLine ParseEngineLine(const std::wstring& line) {
  EngineLine parsed;
  parsed.text = line;
  if (!StartsWith(line, kPrefix)) return parsed;
  const std::wstring body = line.substr(wcslen(kPrefix));
  if (StartsWith(body, L"PCDone: ")) {
    int value = 0;
    size_t i = 8;
    bool digits = false;
    // For "PCDone: 37 %" the digits from index 8 give 37 and stop at the space; value < 1000
    // bounds the loop, and a number above 100 leaves the line as Other with its whole text.
    while (i < body.size() && body[i] >= L'0' && body[i] <= L'9' && value < 1000) {
      value = value * 10 + (body[i] - L'0');
      digits = true;
      ++i;
    }
    if (digits && value >= 0 && value <= 100) {
      parsed.kind = EngineLineKind::PercentDone;
      parsed.percent = value;
      parsed.text.clear();
    }
    return parsed;
  }
  struct Prefix {
    const wchar_t* text;
    EngineLineKind kind;
  };
  for (const Prefix& p : {Prefix{L"ActionInput: ", EngineLineKind::ActionInput},
                          Prefix{L"ActionOutput: ", EngineLineKind::ActionOutput},
                          Prefix{L"Action: ", EngineLineKind::Action}}) {
    // The action text is the body after its prefix; an unknown MSGTO line stays Other with the
    // whole line.
    if (StartsWith(body, p.text)) {
      parsed.kind = p.kind;
      parsed.text = body.substr(wcslen(p.text));
      return parsed;
    }
  }
  return parsed;
}

std::vector<std::wstring> ErrorFileLines(const std::string& bytes) {
  std::wstring text;
  // Any zero byte means UTF-16LE: an FF FE mark is skipped and an odd last byte ignored; otherwise
  // each byte becomes the code unit of the same value.
  bool wide = bytes.find('\0') != std::string::npos;
  if (wide) {
    size_t start = 0;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
      start = 2;
    for (size_t i = start; i + 1 < bytes.size(); i += 2)
      text.push_back(wchar_t(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  } else {
    for (char c : bytes) text.push_back(wchar_t(static_cast<unsigned char>(c)));
  }
  std::vector<std::wstring> lines;
  for (std::wstring& line : SplitLines(text, nullptr)) {
    // Lines of only spaces and tabs are dropped along with empty ones.
    if (line.find_first_not_of(L" \t") != std::wstring::npos) lines.push_back(std::move(line));
  }
  return lines;
}

std::wstring ErrorDisplayText(const std::wstring& line) {
  // Cannot open  [clFile::Open] gives Cannot open; a bracket part containing a space, or a line
  // not ending in ], is kept whole.
  const size_t mark = line.rfind(L"  [");
  if (mark != std::wstring::npos && !line.empty() && line.back() == L']' &&
      line.find(L' ', mark + 3) == std::wstring::npos)
    return line.substr(0, mark);
  return line;
}

}  // namespace tunemill
