/*
 * Builds display text for drives and file types that have no better name, choosing a label, a
 * drive kind or a lowered extension, with a fixed fallback for each.
 */
#include "TvBatchTexts.h"

namespace tv {

std::wstring DriveKindText(unsigned driveType) {
  switch (driveType) {
    case 2: return L"Removable Disk";
    case 3: return L"Hard Disk";
    case 4: return L"Network Drive";
    case 5: return L"CD-ROM Drive";
    case 6: return L"RAM Disk";
    default: return std::wstring();
  }
}

std::wstring DriveLabelText(const std::wstring& volumeLabel, unsigned driveType, const std::wstring& root) {
  const std::wstring word = volumeLabel.empty() ? DriveKindText(driveType) : volumeLabel;
  if (word.empty()) return root;
  // Only the first two characters of the root are kept, so label "Music" with root "D:\" gives
  // "Music (D:)".
  return word + L" (" + root.substr(0, 2) + L")";
}

std::wstring FallbackTypeName(const std::wstring& extension) {
  if (extension == L".") return L"File";
  // One leading dot is dropped and an extension without a dot is used whole, so "MP3" and ".MP3"
  // both give "mp3 File".
  std::wstring name = extension.empty() || extension[0] != L'.' ? extension : extension.substr(1);
  for (wchar_t& c : name)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  return name + L" File";
}

}  // namespace tv
