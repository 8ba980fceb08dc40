/*
 * Checks the raw bytes of a list file in a fixed order and turns them into paths or a refusal with
 * its message. The order is: skip an FF FE mark, then refuse no bytes, an odd byte count, a zero
 * code unit, and a line that is not a full path, and finally an empty parse. The first check that
 * fails decides the status, so paths is filled only for Ok. The three message functions give the
 * texts for outcomes the caller finds before any bytes are read.
 */
#include "TmListFile.h"

#include "TvListFile.h"
#include "TvPath.h"

namespace tunemill {

namespace {

std::wstring Quoted(const std::wstring& path) { return L"'" + path + L"'"; }

}  // namespace

ListReadResult ParseListFileBytes(const std::string& bytes, const std::wstring& listPath) {
  ListReadResult result;
  size_t start = 0;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    start = 2;
  // Counted after the mark, so a file holding only FF FE is Empty, not Malformed.
  if (bytes.size() - start == 0) {
    result.status = ListStatus::Empty;
    result.message = L"The list of files to convert " + Quoted(listPath) + L" is empty.";
    return result;
  }
  if ((bytes.size() - start) % 2 != 0) {
    result.status = ListStatus::Malformed;
    result.message = L"The list file " + Quoted(listPath) +
                     L" is not a list of files (UTF-16 text, one path per line): it has an odd number of bytes.";
    return result;
  }
  // Steps one whole code unit at a time from `start`, so only an aligned 00 00 pair counts; 'A'
  // stored as 41 00 passes.
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == 0 && bytes[i + 1] == 0) {
      result.status = ListStatus::Malformed;
      result.message = L"The list file " + Quoted(listPath) +
                       L" is not a list of files (UTF-16 text, one path per line): it holds a zero character.";
      return result;
    }
  }
  std::vector<std::wstring> paths = tv::ParseListBytes(bytes.data() + start, bytes.size() - start);
  size_t line = 0;
  // Lines are checked in file order and counted from 1, so the message names the first bad entry;
  // a list with any bad line gives no paths at all.
  for (const std::wstring& path : paths) {
    ++line;
    if (!tv::IsFullPath(path)) {
      result.status = ListStatus::Malformed;
      result.message = L"The list file " + Quoted(listPath) + L" is not a list of files: entry " +
                       std::to_wstring(line) + L" is not a full path.";
      return result;
    }
  }
  // Reached only when every byte check passed but the text gave no line.
  if (paths.empty()) {
    result.status = ListStatus::Empty;
    result.message = L"The list of files to convert " + Quoted(listPath) + L" is empty.";
    return result;
  }
  result.status = ListStatus::Ok;
  result.paths = std::move(paths);
  return result;
}

std::wstring MissingListMessage(const std::wstring& listPath) {
  return L"The list of files to convert " + Quoted(listPath) + L" does not exist.";
}

std::wstring UnreadableListMessage(const std::wstring& listPath) {
  return L"The list of files to convert " + Quoted(listPath) + L" cannot be read.";
}

std::wstring NoListMessage() {
  return L"No files to convert: start Tunemill with -list_to_conv=\"<list file>\".";
}

}  // namespace tunemill
