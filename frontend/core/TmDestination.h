// Where a converted file goes and what happens when something is already
// there. A destination never overwrites a source of the same batch (the
// engine would read and write one file) and never one another file of the
// batch has been given.
#pragma once
#include <functional>
#include <string>

namespace tunemill {

enum class ExistsPolicy { Skip = 0, Replace = 1, NewName = 2 };

// The policy's option word ("skip", "replace", "newname") and back; an
// unknown word gives false.
const wchar_t* ExistsPolicyWord(ExistsPolicy policy);
bool ExistsPolicyFromWord(const std::wstring& word, ExistsPolicy& policy);

// The source's name with `extension` (".wav"), in `folder`, or beside the
// source when `folder` is empty.
std::wstring PlannedDestination(const std::wstring& source, const std::wstring& folder,
                                const std::wstring& extension);

// "C:\a\song.wav", 2 → "C:\a\song (2).wav".
std::wstring NumberedName(const std::wstring& path, int number);

struct DestinationDecision {
  bool skip = false;
  std::wstring path;      // where the engine writes (empty when skipped)
  bool replaces = false;  // an existing file is replaced (the engine keeps it until the new one is complete)
  std::wstring reason;    // why it was skipped
};

// What is at a path: nothing, a file of the file system, or a file the batch
// needs (a source, or a destination already given out).
enum class PathUse { Free, ExistingFile, BatchFile };

DestinationDecision DecideDestination(const std::wstring& planned, ExistsPolicy policy,
                                      const std::function<PathUse(const std::wstring&)>& use);

}  // namespace tunemill
