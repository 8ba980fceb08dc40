// Texts the batch converter shows for drives and files it knows nothing
// more about: a drive root's label, and a file type without a class name.
#pragma once
#include <string>

namespace tv {

// Drive kinds as the system numbers them (removable 2 .. RAM disk 6).
std::wstring DriveKindText(unsigned driveType);
// "<label or kind> (X:)"; the root itself ("X:\") when both are empty.
std::wstring DriveLabelText(const std::wstring& volumeLabel, unsigned driveType, const std::wstring& root);
// "mp3 File" for ".MP3" (A-Z lowered), "File" for ".".
std::wstring FallbackTypeName(const std::wstring& extension);

}  // namespace tv
