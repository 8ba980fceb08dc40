// The folder walker over the file system: entries in the order the file
// system returns them, with the system's critical-error boxes kept away
// (drives without media must not prompt).
#pragma once
#include "TvConversionCollect.h"

namespace tv {

class clDiskWalker : public clFolderWalker {
 public:
  std::vector<FolderEntry> List(const std::wstring& folder) override;
};

// Keeps the system's critical-error boxes off for its lifetime.
class clNoErrorBoxes {
 public:
  clNoErrorBoxes();
  ~clNoErrorBoxes();
  clNoErrorBoxes(const clNoErrorBoxes&) = delete;
  clNoErrorBoxes& operator=(const clNoErrorBoxes&) = delete;

 private:
  unsigned previous_;
};

}  // namespace tv
