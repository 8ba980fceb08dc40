/*
 * Counts the live file page objects through clLivePage, and fills the property-sheet page record
 * that gives a page its template, icon, title, dialog procedure and release callback.
 */
#include "TvFilePageRecord.h"

#include <atomic>

#include "NWindow.h"

namespace tv {

namespace {

std::atomic<long> g_livePages{0};

}  // namespace

clLivePage::clLivePage() { ++g_livePages; }
clLivePage::~clLivePage() { --g_livePages; }
long clLivePage::Count() { return g_livePages.load(); }

void FillFilePageRecord(PROPSHEETPAGEW& record, const FilePageShape& shape, LPARAM page, HINSTANCE resources) {
  // Resets every field first, so the fields not set below are zero or null.
  record = PROPSHEETPAGEW();
  record.dwSize = sizeof record;
  // These flags make the sheet use pszTitle, take pszIcon as a resource identifier and call
  // pfnCallback.
  record.dwFlags = PSP_USETITLE | PSP_USEICONID | PSP_USECALLBACK;
  record.hInstance = resources;
  record.pszTemplate = MAKEINTRESOURCEW(shape.templateId);
  record.pszIcon = MAKEINTRESOURCEW(shape.iconId);
  record.pszTitle = shape.title;
  record.pfnDlgProc = NWindow::PageDialogProcedure;
  record.pfnCallback = shape.release;
  record.lParam = page;
}

}  // namespace tv
