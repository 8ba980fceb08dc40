/*
 * Creates numbered folders under %TEMP% for each process, removes folder trees recursively, and
 * lists files in %TEMP% that match a pattern. TempFolder clears any leftover of its own name
 * before creating the folder and removes the whole tree when destroyed. MakeFolder builds nested
 * subfolders inside it.
 */
#include "TempFolder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "FileBytes.h"

namespace tvtest {

std::vector<std::wstring> ListFilesInTemp(const std::wstring& pattern) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((std::wstring(temp) + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Folders are left out, and the bare file names are sorted so tests can compare them in a
    // fixed order.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

bool RemoveTree(const std::wstring& folder) {
  if (folder.empty()) return false;
  const std::wstring base = folder.back() == L'\\' ? folder : folder + L"\\";
  WIN32_FIND_DATAW found;
  // Extended paths let long paths and names ending in a dot or space be listed and deleted.
  HANDLE search = FindFirstFileW(ExtendedPath(base + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Every folder lists itself and its parent, and neither must be recursed into.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = base + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        // Clearing the attributes first lets read-only files be deleted.
        SetFileAttributesW(ExtendedPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(ExtendedPath(path).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  const std::wstring bare = base.substr(0, base.size() - 1);
  SetFileAttributesW(ExtendedPath(bare).c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(ExtendedPath(bare).c_str());
  // Success is judged by whether the folder is gone, not by the result of each deletion.
  return !FileExists(bare);
}

TempFolder::TempFolder(const std::wstring& prefix) {
  static std::atomic<unsigned> serial{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + prefix + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
          std::to_wstring(++serial) + L"\\";
  RemoveTree(path_);  // left from an earlier process of the same id
  ready_ = CreateDirectoryW(path_.c_str(), nullptr) != 0;
}

TempFolder::~TempFolder() { RemoveTree(path_); }

// Creates each backslash-separated part in turn, so a\b\c makes a, then a\b, then a\b\c. Empty
// parts from doubled or edge backslashes are skipped, and creation errors, including folders that
// already exist, are ignored. Returns the deepest path with a trailing backslash.
std::wstring TempFolder::MakeFolder(const std::wstring& relative) const {
  std::wstring path = path_;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find(L'\\', start);
    if (end == std::wstring::npos) end = relative.size();
    if (end > start) {
      path += relative.substr(start, end - start) + L"\\";
      CreateDirectoryW(path.c_str(), nullptr);
    }
    start = end + 1;
  }
  return path;
}

}  // namespace tvtest
