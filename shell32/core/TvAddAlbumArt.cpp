/*
 * Adds a picture to a tag list. AddAlbumArt takes the given path or asks for one with the
 * open-file dialog, and LoadAlbumArtFile reads the file and accepts it only when it decodes as an
 * image. The picture number then comes from the page's row names and the kind from
 * DlgAskArtDescript. The bytes are added under the element name built from both.
 */
#include "TvAddAlbumArt.h"

#include <commdlg.h>

#include "DlgAskArtDescript.h"
#include "TvAlbumArt.h"
#include "TvFile.h"
#include "TvImageDecode.h"

namespace tv {

std::wstring ChooseAlbumArtFile(HWND owner) {
  // Descriptions and patterns separated by zeros, as the dialog takes them.
  static const wchar_t kFilter[] =
      L"All Image Formats\0*.png;*.jpg;*.jpeg\0"
      L"JPEG Image (*.jpg)\0*.jpg;*.jpeg\0"
      L"Portable Network Graphic (*.png)\0*.png\0";
  wchar_t file[MAX_PATH * 4] = {};
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  // nMaxFile counts characters, not bytes.
  dialog.nMaxFile = static_cast<DWORD>(sizeof file / sizeof file[0]);
  dialog.lpstrTitle = L"Tonvera Select Album Art";
  // The dialog itself refuses names of files or folders that do not exist.
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  return GetOpenFileNameW(&dialog) ? std::wstring(file) : std::wstring();
}

bool LoadAlbumArtFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Every failure clears bytes, so a false result always leaves the vector empty; an empty file
  // counts as a failure.
  if (!ReadWholeFile(path, &bytes, false) || bytes.empty()) {
    bytes.clear();
    return false;
  }
  if (DecodeImage(bytes.data(), bytes.size()).Empty()) {
    bytes.clear();
    return false;
  }
  return true;
}

bool AddAlbumArt(HWND owner, HINSTANCE resources, clTagList& tags, const std::vector<std::wstring>& rowNames,
                 AddedPicture& added, const std::wstring& path) {
  const std::wstring chosen = path.empty() ? ChooseAlbumArtFile(owner) : path;
  // An empty name means the dialog was cancelled; the tag list stays unchanged.
  if (chosen.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!LoadAlbumArtFile(chosen, bytes)) {
    MessageBoxW(owner, kCorruptImageMessage, L"Tonvera", MB_OK | MB_ICONERROR);
    return false;
  }
  // The number is taken before the kind is asked, because the element name needs both.
  added.number = NextPictureNumber(rowNames);
  DlgAskArtDescript ask;
  added.description = ask.Ask(resources, owner);
  added.elementName = AlbumArtName(added.number, added.description);
  tags.Add(added.elementName, std::wstring(), bytes.data(), bytes.size());
  return true;
}

}  // namespace tv
