/*
 * Hosts the updates dialog. The template comes from the resources module, OnInitialise fills a
 * value list with rows built from the update entries, and the list receives the dialog's messages
 * through MessageHook.
 */
#include "UpdateCheck.h"

#include "TvConfigResource.h"
#include "TvDialogTemplate.h"

INT_PTR UpdateCheck::Run(HWND owner) {
  return RunModal(resources_, tv::DialogTemplate(resources_, IDD_TV_UPDATES), owner);
}

bool UpdateCheck::CreateModelessDialog(HWND owner) {
  return CreateModeless(resources_, tv::DialogTemplate(resources_, IDD_TV_UPDATES), owner);
}

void UpdateCheck::OnInitialise() {
  look_.Apply(*this, resources_);
  list_.Create(false, Handle(), 21, 7, 7, 314, 266, 16, 175);
  for (const tv::UpdateRow& update : tv::BuildUpdateRows(updates_)) {
    NValueRow row;
    row.name = update.name;
    row.value = update.value;
    switch (update.kind) {
      case tv::UpdateRowKind::Title: row.kind = nrkTitle; break;
      case tv::UpdateRowKind::Category:
        row.kind = nrkHeading;
        row.bold = true;
        break;
      case tv::UpdateRowKind::Empty: break;
      case tv::UpdateRowKind::Update: {
        row.buttonText = L"Install";
        // The link is copied into each button's closure, so every button keeps its own link after
        // this loop's locals are gone.
        const std::wstring link = update.link;
        row.onButton = [this, link](NValueList&) {
          // An empty install callback makes the button do nothing.
          if (install_) install_(link);
        };
        break;
      }
    }
    list_.AddRow(row);
  }
}

// Clearing the list on destroy drops the rows and their closures along with the window.
void UpdateCheck::OnDestroy() { list_.Clear(); }

LRESULT UpdateCheck::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  return list_.MessageFilter(message, wParam, lParam, handled);
}
