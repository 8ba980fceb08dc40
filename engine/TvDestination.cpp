/*
 * Carries one destination through three steps: Plan picks the path the encoder writes, Prepare
 * makes it writable, and Finish either turns a temporary output into the destination or drops it.
 * The steps share the destination, the write path, the temporary name and the guard entry. Prepare
 * adds the guard entry, and Finish or DiscardTemporary removes it. Plan must come first, and every
 * later step reads what it stored.
 */
#include "TvDestination.h"

#include "TvConversionRules.h"
#include "TvFileSystem.h"
#include "TvFolder.h"
#include "TvPath.h"
#include "TvTrace.h"

clDestination::~clDestination() { DiscardTemporary(); }

bool clDestination::Plan(const std::wstring& destination, const TvMessageHandles* handles) {
  // A second Plan must not leave the previous plan's temporary output on disk.
  DiscardTemporary();
  destination_ = destination;
  writePath_ = destination;
  ignored_ = tv::IsIgnoreDestination(destination);
  // A new or ignored destination is written directly: temporary_ stays empty, so Finish has
  // nothing to move.
  if (ignored_ || !tv::FileExists(destination)) return true;

  temporary_ = tv::UnusedTemporaryDestinationPath(destination, [](const std::wstring& path) {
    return tv::FileExists(path);
  });
  if (temporary_.empty()) {
    tv::ReportError(L"Error: No free name for a temporary file beside '" + destination + L"'.", handles);
    // An empty write path makes Prepare do nothing.
    writePath_.clear();
    return false;
  }
  writePath_ = temporary_;
  return true;
}

void clDestination::Prepare() {
  if (ignored_ || writePath_.empty()) return;
  const std::wstring folder = tv::PathFolder(destination_);
  if (!folder.empty()) tv::CreateFolderTree(folder);  // a failure shows when the encoder cannot write
  if (!temporary_.empty()) guard_.Guard(temporary_);
}

bool clDestination::Prepare(const std::wstring& destination, const TvMessageHandles* handles) {
  if (!Plan(destination, handles)) return false;
  Prepare();
  return true;
}

bool clDestination::Finish(bool succeeded, const TvMessageHandles* handles) {
  if (!succeeded) {
    DiscardTemporary();
    return false;
  }
  if (temporary_.empty()) return true;

  if (tv::FileSizeByName(temporary_) == 0) {
    tv::ReportError(L"Error: The encoder wrote no audio to '" + temporary_ + L"', '" + destination_ +
                        L"' was left unchanged.",
                    handles);
    DiscardTemporary();
    return false;
  }
  // One move replaces the old file: when the system refuses it, the old
  // destination is still there.
  if (!tv::FileMove(temporary_, destination_)) {
    tv::ReportError(L"Error overwriting file '" + destination_ + L"'", handles);
    DiscardTemporary();
    return false;
  }
  // With temporary_ empty, a later DiscardTemporary or the destructor leaves the disk alone.
  temporary_.clear();
  writePath_ = destination_;
  guard_.Release();
  return true;
}

void clDestination::DiscardTemporary() {
  if (temporary_.empty()) return;
  // Only once the file is really gone is it forgotten; the destructor tries again.
  if (tv::FileDelete(temporary_) || !tv::FileExists(temporary_)) {
    temporary_.clear();
    guard_.Release();
  }
}
