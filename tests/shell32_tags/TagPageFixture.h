// The ID-Tag page in a real property sheet (with its Apply button), typing
// into the value list, and reading files back with the reference decoder.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "WindowWatch.h"
#include "clIDTagPage.h"
#include "clTagList.h"

namespace tagtest {

class TagSheet {
 public:
  explicit TagSheet(const std::vector<std::wstring>& files);
  ~TagSheet();
  bool Ready() const { return sheet_ != nullptr && page_ != nullptr; }
  HWND Window() const { return sheet_; }
  clIDTagPage& Page() { return *page_; }
  bool WaitDone();
  void Apply();

 private:
  HWND sheet_ = nullptr;
  clIDTagPage* page_ = nullptr;
};

// The index of the first row named `name`; -1 when none.
int RowIndex(clIDTagPage& page, const std::wstring& name);
std::wstring RowValue(clIDTagPage& page, const std::wstring& name);
// Selects the row and types `text` into its editor, as a user would.
void Type(clIDTagPage& page, const std::wstring& name, const std::wstring& text);
void Select(clIDTagPage& page, const std::wstring& name);
// The file's tags as the WAVE plug-in reads them.
clTagList ReadBack(const std::wstring& path);
std::wstring ValueIn(const clTagList& tags, const std::wstring& name);

using tvtest::Acted;
using tvtest::WhenShown;

}  // namespace tagtest
