// What a Rendermill in command-file mode sends back: UTF-16LE lines on its
// standard output (the "MSGTO: Tvx: " lines among them) and error lines in
// its error file.
#pragma once
#include <string>
#include <vector>

namespace tunemill {

// Splits standard output into lines as its bytes arrive in pieces of any
// size: half a code unit or half a line waits for the next piece.
class clEngineLineReader {
 public:
  virtual ~clEngineLineReader() = default;
  virtual void Add(const std::string& bytes);
  // The complete lines received so far (without line ends), taken out.
  virtual std::vector<std::wstring> TakeLines();
  // At the engine's end: the last line, even without a line end.
  virtual std::vector<std::wstring> TakeRest();

 private:
  std::string carry_;
  std::wstring partial_;
  std::vector<std::wstring> lines_;
};

enum class EngineLineKind { Other, PercentDone, Action, ActionInput, ActionOutput };

struct EngineLine {
  EngineLineKind kind = EngineLineKind::Other;
  int percent = 0;    // PercentDone: 1..100
  std::wstring text;  // Action texts; the whole line for Other
};

// "MSGTO: Tvx: PCDone: 37 %" and the action lines; anything else is Other.
EngineLine ParseEngineLine(const std::wstring& line);

// The error file's lines: UTF-16LE as the engine writes them in command-file
// mode (a file without any zero byte is taken as 8-bit text); empty lines
// are dropped.
std::vector<std::wstring> ErrorFileLines(const std::string& bytes);

// A line as the user sees it: without the "  [Class::Function]" the engine
// appends for its trace.
std::wstring ErrorDisplayText(const std::wstring& line);

}  // namespace tunemill
