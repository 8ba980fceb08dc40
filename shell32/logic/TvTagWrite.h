// Writing the edit records back to the files: deletes first, then only the
// elements that differ from each file's current tags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TvTagEdits.h"
#include "clTagList.h"

namespace tv {

// The files as the write sees them (the decoders and the shell in the page).
class clTagFileAccess {
 public:
  enum SetResult { kNoDecoder, kSetFailed, kSetDone };
  virtual ~clTagFileAccess() = default;
  // Deletes the named elements, or every tag when `names` is empty.
  virtual bool DeleteTags(const std::wstring& path, const std::vector<std::wstring>& names) = 0;
  // The file's current tags as its decoder reports them; empty when none.
  virtual void ReadTags(const std::wstring& path, clTagList& tags) = 0;
  // Hands a tag block of added and changed elements to the decoder.
  virtual SetResult SetTags(const std::wstring& path, const std::vector<std::uint8_t>& block) = 0;
  // The file was written.
  virtual void Changed(const std::wstring& path) = 0;
};

// The elements of `edited` to send: no "<different>" in the value, and the
// current tags lack the name or hold another value (data bytes compared for
// an element with data).
clTagList ChangedElements(const clTagList& edited, const clTagList& current);

// Writes every file record in order and resets the clear flags and delete
// lists. The failure text: CR LF, two blanks and the path for each file whose
// deletion or Set failed; empty when all went well.
std::wstring WriteTagEdits(clTagEdits& edits, clTagFileAccess& files);

// The message for a non-empty failure text.
std::wstring WriteFailureMessage(const std::wstring& failures);

}  // namespace tv
