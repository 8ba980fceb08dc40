/*
 * Wraps the shell, registry and locale calls that the batch converter's views need. Each function
 * answers from a system query and turns failure into an empty string, -1 or null. The two cache
 * classes keep only their last answer. Callers that walk a folder in order reuse it for runs of
 * one extension or one minute.
 */
#include "TvBatchShell.h"

#include <shellapi.h>
#include <shlobj.h>

#include "TvBatchTexts.h"

namespace tv {
namespace {

// A default value under the classes root, read without creating the key.
std::wstring ClassesDefault(const std::wstring& key) {
  HKEY opened = nullptr;
  // Opens the key read-only so that a missing key is not created. An empty key is refused, because
  // it would open the classes root itself.
  if (key.empty() || RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
    return std::wstring();
  wchar_t text[512] = {};
  // The size leaves one wchar_t free and the buffer starts zeroed, so a value that fills the
  // buffer without its own terminator still ends in a zero.
  DWORD type = 0, size = sizeof(text) - sizeof(wchar_t);
  const LONG read = RegQueryValueExW(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(opened);
  // Only REG_SZ counts; an expandable string or any other value type gives "".
  return read == ERROR_SUCCESS && type == REG_SZ ? std::wstring(text) : std::wstring();
}

}  // namespace

std::wstring PersonalFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return std::wstring();
  return path;
}

std::wstring DriveLabel(const std::wstring& root) {
  const UINT type = GetDriveTypeW(root.c_str());
  // Clearing bit 0x20 upper-cases an ASCII letter: 'a' (0x61) becomes 'A' (0x41).
  const wchar_t letter = root.empty() ? 0 : wchar_t(root[0] & ~0x20);
  wchar_t label[MAX_PATH + 1] = {};
  // A removable A: or B: keeps an empty label without a volume query.
  const bool floppy = (letter == L'A' || letter == L'B') && type == DRIVE_REMOVABLE;
  if (!floppy && !GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
    label[0] = 0;
  return DriveLabelText(label, type, root);
}

const std::wstring& clFileTypeNames::Name(const std::wstring& extension) {
  // Only the last extension is kept, so names whose extensions alternate query the registry on
  // every call.
  if (cached_ && extension == extension_) return name_;
  cached_ = true;
  extension_ = extension;
  name_.clear();
  // "." is what ExtensionOfName gives for a name without an extension, so such names skip the
  // registry.
  if (extension != L".") {
    // Two lookups: the extension's default value names a class, and that class key's own default
    // value is the type name.
    const std::wstring className = ClassesDefault(extension);
    if (!className.empty()) name_ = ClassesDefault(className);
  }
  if (name_.empty()) name_ = FallbackTypeName(extension);
  return name_;
}

std::wstring FileDateText(uint64_t fileTime) {
  // Splits the 64-bit count of 100 ns ticks into FILETIME's low and high halves.
  FILETIME utc = {DWORD(fileTime & 0xFFFFFFFFu), DWORD(fileTime >> 32)};
  SYSTEMTIME universal = {}, local = {};
  if (!FileTimeToSystemTime(&utc, &universal)) return std::wstring();
  // Through the time zone of that date, so a summer date shows summer time.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) local = universal;
  wchar_t date[128] = {}, time[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 128);
  // Hours and minutes come from a fixed picture with leading zeros, not from the user's own time
  // format.
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, L"hh':'mm", time, 64);
  return std::wstring(date) + L" " + time;
}

const std::wstring& clFileDateTexts::Text(uint64_t fileTime) {
  // Time zones differ from UTC by whole minutes (quarter hours at most), so
  // one UTC minute is one local minute.
  if (fileTime / kMinute != minute_) {
    // Integer division drops the seconds, so stamps 10 s apart within one minute share a text. The
    // all-ones start value is above any quotient, so the first call always formats.
    minute_ = fileTime / kMinute;
    text_ = FileDateText(fileTime);
  }
  return text_;
}

int SmallIconIndex(const std::wstring& path, bool open) {
  SHFILEINFOW info = {};
  // SHGFI_OPENICON asks for the open look of a folder's icon.
  const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, flags)) return -1;
  return info.iIcon;
}

HICON SmallTypeIcon(const std::wstring& extension) {
  SHFILEINFOW info = {};
  // The path need not exist: with SHGFI_USEFILEATTRIBUTES the shell picks the icon from the
  // extension and the attributes alone, so ".mp3" is asked as "c:\a.mp3". The returned icon is the
  // caller's to destroy.
  const std::wstring name = L"c:\\a" + extension;
  if (!SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                      SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
    return nullptr;
  return info.hIcon;
}

HIMAGELIST SystemImageList(bool small) {
  SHFILEINFOW info = {};
  // With SHGFI_SYSICONINDEX the return value is the image list handle, not a success flag; any
  // existing path serves to get it.
  return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", 0, &info, sizeof info,
                                                     SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON)));
}

}  // namespace tv
