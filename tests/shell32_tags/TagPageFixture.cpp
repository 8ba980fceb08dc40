/*
 * Helpers that drive the ID-Tag page as a user would. TagSheet creates a clIDTagPage, hands it to
 * a one-page property sheet and exposes it. Callers check Ready, wait with WaitDone until the page
 * has loaded, then select or type into rows by name and call Apply. Row lookups reread the page's
 * Rows on each call, and ReadBack decodes the file afresh, so each result reflects the page and
 * the disk at that moment.
 */
#include "TagPageFixture.h"

#include <commctrl.h>

#include "NCommonControls.h"
#include "PropertySheetHost.h"
#include "TvIDTagPageCreate.h"
#include "TvTagFileAccess.h"

namespace tagtest {

TagSheet::TagSheet(const std::vector<std::wstring>& files) {
  NInitCommonControls();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  page_ = new clIDTagPage(files, instance, nullptr);
  PROPSHEETPAGEW record;
  tv::FillIDTagPageRecord(record, page_, instance);
  const tvtest::SheetOpen opened = tvtest::OpenOnePageSheet(record, L"Songs", 0, &sheet_);
  // The page is deleted here only when it was refused; page_ stays set only when the sheet was
  // shown, so Ready() is false in every other case.
  if (opened == tvtest::SheetOpen::PageRefused) delete page_;
  if (opened != tvtest::SheetOpen::Shown) page_ = nullptr;  // a refused sheet freed it through its callbacks
}

TagSheet::~TagSheet() {
  if (sheet_) DestroyWindow(sheet_);
  tvtest::Pump();
}

bool TagSheet::WaitDone() {
  // Returns false at once when there is no page.
  return page_ && tvtest::PumpUntil([&] { return page_->Done() && page_->ValueList().Window() != nullptr; });
}

void TagSheet::Apply() {
  SendMessageW(sheet_, PSM_APPLY, 0, 0);
  tvtest::Pump();
}

int RowIndex(clIDTagPage& page, const std::wstring& name) {
  const std::vector<tv::TagRow> rows = page.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return static_cast<int>(i);
  return -1;
}

std::wstring RowValue(clIDTagPage& page, const std::wstring& name) {
  const int i = RowIndex(page, name);
  return i < 0 ? L"(no row)" : page.Rows()[i].value;
}

void Select(clIDTagPage& page, const std::wstring& name) {
  page.ValueList().SelectRow(RowIndex(page, name));
  tvtest::Pump();
}

void Type(clIDTagPage& page, const std::wstring& name, const std::wstring& text) {
  Select(page, name);
  HWND editor = page.ValueList().EditorKeyWindow();
  if (editor) SetWindowTextW(editor, text.c_str());
  tvtest::Pump();
}

clTagList ReadBack(const std::wstring& path) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  clTagList tags;
  tv::ReadFileTags(path, handler, decoder, nullptr, tags);
  return tags;
}

std::wstring ValueIn(const clTagList& tags, const std::wstring& name) {
  const clTagElement* e = tags.Find(name);
  return e ? e->value : L"(none)";
}

}  // namespace tagtest
