// What the batch converter asks of the system about drives, folders and
// files: the documents folder, the drive roots and their labels, the type
// name of an extension, a file's date as the user reads it, the shell's
// icon indices.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

namespace tv {

// The shell's personal folder as it gives it (no trailing "\"), "" when none.
std::wstring PersonalFolder();
// The label of a drive root ("C:\"): the volume label, else the drive kind,
// with " (C:)"; A: and B: are not asked when removable (no floppy touched).
// Critical-error boxes are the caller's to keep off.
std::wstring DriveLabel(const std::wstring& root);

// The type name of files with an extension, from the classes root, with a
// one-entry cache of the last extension.
class clFileTypeNames {
 public:
  const std::wstring& Name(const std::wstring& extension);

 private:
  bool cached_ = false;
  std::wstring extension_;
  std::wstring name_;
};

// The date in the user's short-date format, a space and "hh:mm", both of the
// local time of the file system's UTC time stamp.
std::wstring FileDateText(uint64_t fileTime);
// The same with a one-entry cache of the last minute: a folder's files were
// often written in the same minute.
class clFileDateTexts {
 public:
  const std::wstring& Text(uint64_t fileTime);

 private:
  static constexpr uint64_t kMinute = 600000000;  // 100 ns units
  uint64_t minute_ = ~uint64_t(0);
  std::wstring text_;
};

// The shell's small (or open) system-icon index of a path; -1 when none.
int SmallIconIndex(const std::wstring& path, bool open = false);
// The shell's small icon of a file with an extension, by attributes only.
HICON SmallTypeIcon(const std::wstring& extension);
// The shell's system image lists.
HIMAGELIST SystemImageList(bool small);

}  // namespace tv
