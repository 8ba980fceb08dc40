#include "TmFiles.h"

#include <windows.h>

#include "TvFileSystem.h"

namespace tunemill {

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  bytes.clear();
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(file);
  return ok;
}

bool PathIsFile(const std::wstring& path) {
  bool folder = false;
  return tv::FileExists(path, &folder) && !folder;
}

uint64_t FileSize(const std::wstring& path) { return tv::FileSizeByName(path); }

bool RemoveFile(const std::wstring& path) {
  if (!PathIsFile(path)) return true;
  tv::FileDelete(path);
  return !PathIsFile(path);
}

std::wstring ProgramFolder() { return tv::FolderOfModule(nullptr); }

}  // namespace tunemill
