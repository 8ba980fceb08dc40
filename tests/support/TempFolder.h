// Temporary folders: a fresh folder per object under the temporary folder,
// removed with everything in it when the object goes.
#pragma once
#include <string>
#include <vector>

namespace tvtest {

// Names of the files in the temporary folder (%TEMP%) that match `pattern`
// (wildcards as FindFirstFile takes them, e.g. L"TvS*.tmp"), sorted: what a
// test compares before and after a program made and removed its own.
std::vector<std::wstring> ListFilesInTemp(const std::wstring& pattern);

// Removes a folder with all its files and subfolders (read-only ones too).
// The path may end in a backslash or not. True when it is gone.
bool RemoveTree(const std::wstring& folder);

class TempFolder {
 public:
  // %TEMP%\<prefix>_<process id>_<serial>\ (a prefix may hold spaces).
  explicit TempFolder(const std::wstring& prefix = L"tvtest");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Ready() const { return ready_; }
  const std::wstring& Path() const { return path_; }  // with a trailing backslash
  std::wstring File(const std::wstring& name) const { return path_ + name; }
  std::wstring operator/(const std::wstring& name) const { return path_ + name; }
  // Makes a subfolder (and its parents); returns its path with a trailing backslash.
  std::wstring MakeFolder(const std::wstring& relative) const;

 private:
  std::wstring path_;
  bool ready_ = false;
};

}  // namespace tvtest
