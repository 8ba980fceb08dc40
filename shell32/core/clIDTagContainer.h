// The stand-alone tag window: dialog template 147 hosting the ID-Tag page in
// its stand-alone mode, with OK, Cancel, a size grip and its placement kept
// in the registry.
#pragma once
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "NGdi.h"
#include "NWindow.h"
#include "TvPageParts.h"

class clIDTagPage;

class clIDTagContainer : public NWindow {
 public:
  // The page gets a sorted copy of `files` (ascending, A-Z folded).
  clIDTagContainer(const std::vector<std::wstring>& files, HINSTANCE resources, HMODULE pluginModule);
  ~clIDTagContainer() override;

  // Runs the window modally; 1 after OK, 0 after Cancel.
  INT_PTR Run(HWND owner);
  // Templates to use instead of the resources' window and page templates (the
  // same ones with their font scaled show the window at another dpi); they
  // must outlive the window.
  void UseTemplates(const DLGTEMPLATE* window, const DLGTEMPLATE* page) {
    m_windowTemplate = window;
    m_pageTemplate = page;
  }

  clIDTagPage* Page() const { return m_page; }
  HWND PageWindow() const { return m_pageWindow; }
  static std::wstring TitleFor(const std::vector<std::wstring>& files);

  void OnInitialise() override;
  void OnSized(int width, int height, int kind) override;
  void OnShown() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnButtonDown(int x, int y, UINT message, int keys) override;
  void OnMouseMove(int x, int y, int keys) override;
  void OnButtonUp(int x, int y, UINT message, int keys) override;
  void OnDestroy() override;

 private:
  void SavePlacement();
  void LayOut(int width, int height);
  bool InGrip(int x, int y) const;
  int DluY(int y) const { return tv::DialogUnitsY(Handle(), y); }
  int DluX(int x) const { return tv::DialogUnitsX(Handle(), x); }

  HINSTANCE m_resources;
  const DLGTEMPLATE* m_windowTemplate = nullptr;
  const DLGTEMPLATE* m_pageTemplate = nullptr;
  clIDTagPage* m_page = nullptr;
  PROPSHEETPAGEW m_record = {};
  HWND m_pageWindow = nullptr;
  NIcon m_grip;
  NIcon m_bigIcon;
  NIcon m_smallIcon;
  bool m_dragging = false;
  bool m_sizeCursor = false;
  POINT m_last = {};
};

namespace tv {

// Reads the list file (one path a line, UTF-16LE), deletes it, and runs the
// tag window on the paths without an owner.
void EditIDTagsFromList(const std::wstring& listFile, HINSTANCE resources, HMODULE pluginModule);

}  // namespace tv
