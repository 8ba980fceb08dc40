// Texts as bytes and bytes as lines: UTF-16LE conversions, line splitting and
// searching, the test decoder's byte pattern. Platform-free.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tvtest {

// UTF-16LE bytes of a text (no byte-order mark), and back.
std::string Utf16Bytes(const std::wstring& text);
std::wstring Utf16Text(const std::string& bytes);
// Lines of UTF-16LE bytes separated by CR LF (without the separators).
std::vector<std::wstring> Utf16Lines(const std::string& bytes);
// Lines of bytes separated by LF (a CR before it stays).
std::vector<std::string> SplitLines(const std::string& text);

// ASCII of a text, '?' for every other character (for failure messages).
std::string Narrow(const std::wstring& text);

bool Contains(const std::string& haystack, const std::string& needle);
bool Contains(const std::wstring& haystack, const std::wstring& needle);
// Non-overlapping occurrences of `part` in `text`.
int CountOf(const std::wstring& text, const std::wstring& part);
// Index of the first line containing `text` at or after `from`; -1 when none.
int FindLine(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0);
// Lines that contain `text`.
int CountLines(const std::vector<std::string>& lines, const std::string& text);

// The bytes the test decoder produces: byte k of the stream is (k % 251) ^ xorMask.
std::string TestPattern(std::size_t bytes, unsigned char xorMask = 0);

}  // namespace tvtest
