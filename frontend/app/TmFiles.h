// The few whole-file operations the front end needs.
#pragma once
#include <cstdint>
#include <string>

namespace tunemill {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
// Creates (or empties) the file and writes the bytes.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
bool PathIsFile(const std::wstring& path);
uint64_t FileSize(const std::wstring& path);
// Deletes a file when it is there; true when it is gone afterwards.
bool RemoveFile(const std::wstring& path);
// The folder of Tunemill.exe (or of the test program), with a trailing backslash.
std::wstring ProgramFolder();

}  // namespace tunemill
