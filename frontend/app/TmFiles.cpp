/*
 * Wraps the suite's file helpers in the few whole-file operations the front end uses. RemoveFile
 * treats a file that is not there as removed, and checks after the delete that the file is really
 * gone, so a delete that fails reports false.
 */
#include "TmFiles.h"

#include <windows.h>

#include <vector>

#include "TvFile.h"
#include "TvFileSystem.h"

namespace tunemill {

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  std::vector<uint8_t> data;
  const bool read = tv::ReadWholeFile(path, &data);
  bytes.assign(data.begin(), data.end());
  return read;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  tv::clTvFile file;
  return file.Create(path, false) && file.Write(bytes.data(), DWORD(bytes.size()));
}

bool PathIsFile(const std::wstring& path) {
  bool folder = false;
  return tv::FileExists(path, &folder) && !folder;
}

uint64_t FileSize(const std::wstring& path) { return tv::FileSizeByName(path); }

bool RemoveFile(const std::wstring& path) {
  // A folder at the path is not a file, so it is left alone and reported as gone.
  if (!PathIsFile(path)) return true;
  tv::FileDelete(path);
  return !PathIsFile(path);
}

std::wstring ProgramFolder() { return tv::FolderOfModule(nullptr); }

}  // namespace tunemill
