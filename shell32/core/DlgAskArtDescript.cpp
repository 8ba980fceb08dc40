/*
 * Runs a modal dialog that puts the toolkit's drop list of picture kinds in place of the
 * template's combo box, and returns the kind shown when it closes. OK, Cancel and the close box
 * all end it the same way, through Finish.
 */
#include "DlgAskArtDescript.h"

#include "TvAlbumArt.h"
#include "TvxShellPagesResource.h"

std::wstring DlgAskArtDescript::Ask(HINSTANCE resources, HWND owner) {
  // Preset to the first kind, so the result holds a kind even when no selection can be read.
  m_result = tv::kPictureKinds[0];
  RunModal(resources, MAKEINTRESOURCEW(IDD_TV_ASK_ART_DESCRIPT), owner);
  return m_result;
}

void DlgAskArtDescript::OnInitialise() {
  HWND control = GetDlgItem(Handle(), IDC_TV_ART_KIND);
  RECT r = {};
  GetWindowRect(control, &r);
  // Turns the screen rectangle into dialog client coordinates; its two corners are passed as two
  // points.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
  // The template's combo box marks the place; the toolkit's drop list takes it.
  DestroyWindow(control);
  // 150 dialog units, converted to pixels, give the height of the opened list.
  RECT open = {0, 0, 0, 150};
  MapDialogRect(Handle(), &open);
  m_kinds.Create(Handle(), IDC_TV_ART_KIND, r.left, r.top, r.right - r.left, open.bottom);
  for (const wchar_t* kind : tv::kPictureKinds) m_kinds.AddEntry(kind);
  m_kinds.Select(0);
  SetFocus(m_kinds.Handle());
}

void DlgAskArtDescript::Finish() {
  const int selected = m_kinds.Selected();
  // A negative index (no selection) keeps the first kind set by Ask.
  if (selected >= 0) m_result = m_kinds.EntryText(selected);
  EndModal(1);
}

void DlgAskArtDescript::OnOK() { Finish(); }
void DlgAskArtDescript::OnCancel() { Finish(); }  // Escape or the close box: the kind shown is kept
void DlgAskArtDescript::OnClose() { Finish(); }
void DlgAskArtDescript::OnDestroy() { m_kinds.Destroy(); }

LRESULT DlgAskArtDescript::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  return m_kinds.MessageFilter(message, wParam, lParam, handled);
}
