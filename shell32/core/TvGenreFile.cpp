/*
 * Keeps the user's genre list as UTF-16 text in a file under the application-data folder.
 * OpenGenreFile opens the file for reading and writing, creating it with the default text when it
 * is missing. LoadGenreFile splits the text into lines and falls back to the default text when the
 * file cannot be opened. AppendGenre writes only the text GenreAppendText returns, at the end of
 * the file.
 */
#include "TvGenreFile.h"

#include <windows.h>
#include <shlobj.h>

#include "TvFile.h"
#include "TvFileSystem.h"
#include "TvFolder.h"
#include "TvTagNames.h"

namespace tv {

namespace {

// Opens the file for reading and writing, created (with its folder and the
// genre table) when missing, and reads its text.
bool OpenGenreFile(clTvFile& file, std::wstring& text) {
  const std::wstring path = GenreFilePath();
  if (path.empty()) return false;
  const bool existed = FileExists(path);
  // GenreFilePath ends in "Tonvera\genres.txt", so cutting at the last backslash leaves the
  // folder.
  if (!existed) CreateFolderTree(path.substr(0, path.rfind(L'\\')));
  if (!file.Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, true, true)) return false;
  text.clear();
  if (!existed) {
    text = DefaultGenreFileText();
    // A new file gets the default text, written from the start; that write decides the result.
    return file.Write(text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), kSeekFromStart);
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  DWORD got = 0;
  bool failed = false;
  // Only the first read passes kSeekFromStart; each read after it passes kSeekNone.
  int seek = kSeekFromStart;
  while ((got = file.Read(buffer, sizeof buffer, seek, &failed)) > 0 && !failed) {
    bytes.insert(bytes.end(), buffer, buffer + got);
    seek = kSeekNone;
  }
  // The bytes become wide characters, two bytes each; an odd last byte is dropped.
  text.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  return true;
}

}  // namespace

std::wstring GenreFilePath() {
  wchar_t folder[MAX_PATH] = {};
  // On failure the path is empty, and the callers then give up.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return L"";
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + L"Tonvera\\genres.txt";
}

std::vector<std::wstring> LoadGenreFile() {
  clTvFile file;
  std::wstring text;
  if (!OpenGenreFile(file, text)) return GenreLines(DefaultGenreFileText());
  return GenreLines(text);
}

bool AppendGenre(const std::wstring& genre) {
  clTvFile file;
  std::wstring text;
  if (!OpenGenreFile(file, text)) return false;
  const std::wstring add = GenreAppendText(GenreLines(text), genre);
  // An empty addition counts as success, and nothing is written.
  if (add.empty()) return true;
  return file.Write(add.data(), static_cast<DWORD>(add.size() * sizeof(wchar_t)), kSeekFromEnd);
}

}  // namespace tv
