// Whole files as bytes: reading, writing, existence, time stamps. Paths are
// Windows paths; absolute ones are opened in their extended form, so long
// paths and names ending in a dot or space work too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvtest {

// The bytes of a file; empty when it is missing or cannot be read.
std::string ReadFileBytes(const std::wstring& path);
std::vector<std::uint8_t> ReadFileData(const std::wstring& path);
// The lines of a file separated by LF.
std::vector<std::string> ReadFileLines(const std::wstring& path);
// The file read as UTF-16LE text.
std::wstring ReadUtf16File(const std::wstring& path);

// Creates the file anew with these bytes.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool WriteFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
bool WriteFileBytes(const std::wstring& path, const void* bytes, std::size_t size);
bool WriteFileBytes(const std::wstring& path, std::initializer_list<std::uint8_t> bytes);  // {'a', 'b'}

bool FileExists(const std::wstring& path);  // a file or a folder
unsigned long long FileSize(const std::wstring& path);
// Moves the file's last-write time on by `seconds`.
bool TouchFile(const std::wstring& path, int seconds);

// "\\?\" + path for an absolute drive path that is not yet in that form.
std::wstring ExtendedPath(const std::wstring& path);

}  // namespace tvtest
