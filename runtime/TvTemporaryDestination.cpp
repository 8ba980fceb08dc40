/*
 * Builds the name of the temporary file written beside an existing destination, and searches the
 * numbered variants for one the caller's predicate reports free. DestinationExtension feeds
 * TemporaryDestinationPath, and UnusedTemporaryDestinationPath calls that once per attempt.
 */
#include "TvTemporaryDestination.h"

namespace tv {

std::wstring DestinationExtension(const std::wstring& destination) {
  const size_t dot = destination.rfind(L'.');
  if (dot == std::wstring::npos) return std::wstring();
  // A separator after the last dot means the dot belongs to a folder name, as in "C:\a.b\song", so
  // there is no extension.
  const size_t separator = destination.find_first_of(L"\\/", dot);
  return separator == std::wstring::npos ? destination.substr(dot) : std::wstring();
}

std::wstring TemporaryDestinationPath(const std::wstring& destination, unsigned attempt) {
  const std::wstring extension = DestinationExtension(destination);
  const std::wstring marker = attempt == 0 ? std::wstring(L".tmp") : L".tmp" + std::to_wstring(attempt);
  // Example: extension ".mp3" (4) and attempt 12 (marker ".tmp12", 2 past ".tmp") give cut 4 + 1 +
  // 2 = 7, so at most 249 characters of the destination stay.
  const size_t cut = extension.size() + 1 + (marker.size() - 4);
  const size_t keep = cut < 256 ? 256 - cut : 0;
  const std::wstring path = destination.size() > keep ? destination.substr(0, keep) : destination;
  return path + marker + extension;
}

std::wstring UnusedTemporaryDestinationPath(const std::wstring& destination,
                                            const std::function<bool(const std::wstring&)>& taken) {
  for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::wstring path = TemporaryDestinationPath(destination, attempt);
    if (!taken(path)) return path;
  }
  return std::wstring();
}

}  // namespace tv
