#include "FileBytes.h"

#include <windows.h>

#include "TextBytes.h"

namespace tvtest {

namespace {

class clFile {
 public:
  explicit clFile(HANDLE handle) : handle_(handle) {}
  ~clFile() {
    if (Open()) CloseHandle(handle_);
  }
  clFile(const clFile&) = delete;
  clFile& operator=(const clFile&) = delete;
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null.
  bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

HANDLE OpenForReading(const std::wstring& path) {
  // Sharing read, write and delete lets a file be read while another process still has it open.
  return CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::wstring ExtendedPath(const std::wstring& path) {
  // Only absolute drive paths such as C:\x qualify; relative and UNC paths come back unchanged.
  const bool drivePath = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
  // The extended form skips normalisation, so only paths that need none.
  if (!drivePath || path.find(L'/') != std::wstring::npos) return path;
  for (const wchar_t* relative : {L"\\.\\", L"\\..\\"})
    if (path.find(relative) != std::wstring::npos) return path;
  const auto endsWith = [&path](const std::wstring& end) {
    return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
  };
  // A trailing \. or \.. is a relative component too.
  if (endsWith(L"\\.") || endsWith(L"\\..")) return path;
  // C:\Music\a.wav becomes \\?\C:\Music\a.wav, which also lifts the MAX_PATH limit, while
  // C:\Music\..\a.wav is returned as it is.
  return L"\\\\?\\" + path;
}

std::string ReadFileBytes(const std::wstring& path) {
  std::string bytes;
  clFile file(OpenForReading(path));
  // A missing or unreadable file gives an empty string, the same as an empty file.
  if (!file.Open()) return bytes;
  // Read in 64 KiB chunks until ReadFile fails or reports zero bytes at the end of the file.
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  return bytes;
}

std::vector<std::uint8_t> ReadFileData(const std::wstring& path) {
  const std::string bytes = ReadFileBytes(path);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::string> ReadFileLines(const std::wstring& path) { return SplitLines(ReadFileBytes(path)); }

std::wstring ReadUtf16File(const std::wstring& path) { return Utf16Text(ReadFileBytes(path)); }

bool WriteFileBytes(const std::wstring& path, const void* bytes, std::size_t size) {
  // CREATE_ALWAYS replaces an existing file; share mode 0 keeps other openers out while it is
  // written.
  clFile file(CreateFileW(ExtendedPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr));
  if (!file.Open()) return false;
  DWORD written = 0;
  // An empty write succeeds without calling WriteFile and leaves an empty file; a short write
  // counts as failure.
  return size == 0 || (WriteFile(file.Get(), bytes, DWORD(size), &written, nullptr) && written == size);
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

bool WriteFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

bool WriteFileBytes(const std::wstring& path, std::initializer_list<std::uint8_t> bytes) {
  return WriteFileBytes(path, bytes.begin(), bytes.size());
}

bool FileExists(const std::wstring& path) {
  // A directory counts as existing too.
  return GetFileAttributesW(ExtendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

unsigned long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  // 0 for a missing file, the same as for an empty one.
  if (!GetFileAttributesExW(ExtendedPath(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  // High 1 and low 16 give 4294967312.
  return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool TouchFile(const std::wstring& path, int seconds) {
  // GENERIC_READ serves GetFileTime and FILE_WRITE_ATTRIBUTES serves SetFileTime; only the
  // last-write time changes.
  clFile file(CreateFileW(ExtendedPath(path).c_str(), FILE_WRITE_ATTRIBUTES | GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return false;
  FILETIME written = {};
  if (!GetFileTime(file.Get(), nullptr, nullptr, &written)) return false;
  ULARGE_INTEGER time;
  time.LowPart = written.dwLowDateTime;
  time.HighPart = written.dwHighDateTime;
  // FILETIME counts 100 ns units, so a second is 10,000,000; a negative value wraps when converted
  // and the wrapped sum subtracts, so -1 takes off 10,000,000.
  time.QuadPart += static_cast<unsigned long long>(seconds) * 10000000ull;
  written.dwLowDateTime = time.LowPart;
  written.dwHighDateTime = time.HighPart;
  return SetFileTime(file.Get(), nullptr, nullptr, &written) != 0;
}

}  // namespace tvtest
