// Child processes for the tests: a program started with its standard input,
// output and error under the test's control (pipes read on threads of their
// own, so a child never blocks on a full pipe), message boxes it shows read
// and closed, and a safety limit so that a hung child cannot hang the test.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvtest {

struct ChildOptions {
  std::wstring program;    // full path
  std::wstring arguments;  // appended after the quoted program path
  std::wstring workingFolder;  // empty: the test's own
  // Standard handles: captured through pipes by default. Without capture the
  // child gets the test's own handles (and inherits handles only when asked).
  bool capture = true;
  bool inheritHandles = false;
  // Standard input when captured: NUL by default; a file's contents, or bytes
  // written through a pipe in pieces (with a pause after each) and then closed.
  std::wstring inputFile;
  bool inputPipe = false;
  std::vector<std::string> inputPieces;
  DWORD pauseBetweenPiecesMs = 0;
  // Standard output and error both written to this file instead of pipes, and
  // read into `out` after the end: for a child whose own children inherit its
  // handles and may outlive it (they would hold a pipe open).
  std::wstring outputFile;
  bool invalidStandardOutput = false;  // hand the child INVALID_HANDLE_VALUE as stdout
  bool closeMessageBoxes = true;       // read and close every box the child shows
  DWORD creationFlags = CREATE_NO_WINDOW;
  // Called every 20 ms while the child runs, until it returns true.
  std::function<bool()> whileRunning;
  // Called every 20 ms while the child runs, and once after it ended.
  std::function<void(HANDLE process)> sample;
  DWORD safetyLimitMs = 120000;  // not a timing check: a hung child must not hang the test
};

struct ChildResult {
  bool started = false;
  DWORD startError = 0;   // GetLastError of a start that failed
  bool finished = false;  // false: it outlived the safety limit and was ended
  DWORD exitCode = 0xFFFFFFFF;
  DWORD elapsedMs = 0;
  std::string out;                  // standard output bytes
  std::string err;                  // standard error bytes
  std::vector<std::wstring> boxes;  // "caption|text" of every message box it showed
};

// A started child the test may drive while it runs (its windows, say) and
// then wait for. Output is collected all the while.
class clChild {
 public:
  explicit clChild(const ChildOptions& options);
  ~clChild();  // ends a child still running
  clChild(const clChild&) = delete;
  clChild& operator=(const clChild&) = delete;

  bool Started() const;
  DWORD Id() const;
  HANDLE Process() const;
  bool Running() const;
  // Waits for the end (closing message boxes, calling the options' hooks),
  // ends the child after the safety limit, and collects everything.
  ChildResult Finish();

 private:
  struct clState;
  std::unique_ptr<clState> state_;
};

// Starts the child and waits for it to end.
ChildResult RunChild(const ChildOptions& options);

// "caption|static texts" of a message box (also of one this process shows).
std::wstring DescribeMessageBox(HWND box);

}  // namespace tvtest
