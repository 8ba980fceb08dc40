// Reading the list file Tunemill is started with: UTF-16LE, one full path and
// CR LF per entry. A list that is not such text is refused as a whole (never
// half-read), with a message that says why.
#pragma once
#include <string>
#include <vector>

namespace tunemill {

enum class ListStatus { Ok, Missing, Unreadable, Empty, Malformed };

struct ListReadResult {
  ListStatus status = ListStatus::Empty;
  std::vector<std::wstring> paths;  // in file order, Ok only
  std::wstring message;             // empty for Ok
};

// The file's bytes. A leading byte-order mark is tolerated. Malformed: an odd
// byte count, a zero code unit, or a line that is not a full path (a drive
// letter, a colon and a backslash, or two backslashes). Empty: no line at all.
ListReadResult ParseListFileBytes(const std::string& bytes, const std::wstring& listPath);

// The messages of the outcomes the bytes cannot tell.
std::wstring MissingListMessage(const std::wstring& listPath);
std::wstring UnreadableListMessage(const std::wstring& listPath);
std::wstring NoListMessage();

}  // namespace tunemill
