// The "ID-Tag" page: reads the tags of every selected file on a worker
// thread, shows "<combined>" (several files) or one file's edit record in a
// value list, and writes only what differs on Apply (property sheet) or OK
// (the stand-alone tag window).
#pragma once
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "NButton.h"
#include "NButtonGroup.h"
#include "NGdi.h"
#include "NValueList.h"
#include "NWindow.h"
#include "TvFilePageRecord.h"
#include "TvPageParts.h"
#include "TvTagEdits.h"
#include "TvThread.h"

class clIDTagPage : public NWindow {
 public:
  // `files`: full paths, sorted by the caller. Decoders are looked for beside
  // `pluginModule`; pictures and templates come from `resources`.
  clIDTagPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule);
  ~clIDTagPage() override;

  enum ButtonIndex { kFirst, kPrevious, kEditSingle, kNext, kLast, kAdd, kRemove, kClear, kButtonCount };

  // State for the hosts and for tests.
  bool Done() const { return m_done; }
  bool WorkerRunning() const { return m_worker.IsRunning(); }
  bool StandAlone() const { return m_standAlone; }
  bool IsSingleView() const;
  int CurrentIndex() const { return m_current; }
  const std::vector<std::wstring>& Files() const { return m_files; }
  std::wstring CurrentKey() const;
  tv::clTagEdits& Edits() { return m_edits; }
  NValueList& ValueList() { return m_list; }
  NButton& Button(int index);
  // The value list's rows as the page reads them back.
  std::vector<tv::TagRow> Rows() const;
  // The last write's failure message ("" when all went well).
  const std::wstring& LastFailureMessage() const { return m_lastFailure; }

  // Button operations.
  void GoFirst();
  void GoPrevious();
  void ToggleSingle();
  void GoNext();
  void GoLast();
  void AddElement();
  void RemoveElement();
  void ClearAll();
  // Apply / OK.
  void Write();

  void OnInitialise() override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnTimer(unsigned id, std::intptr_t userValue) override;
  void OnSized(int width, int height, int kind) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  static long LiveCount();
  // The page record's release callback frees the object on PSPCB_RELEASE.
  static UINT CALLBACK PageRelease(HWND window, UINT message, LPPROPSHEETPAGEW page);

 private:
  class _cmdSkipFirst;
  class _cmdSkipPrev;
  class _cmdViewSingle;
  class _cmdSkipNext;
  class _cmdSkipLast;
  class _cmdAdd;
  class _cmdRemove;
  class _cmdClear;
  using PageButton = tv::TvPageButton<clIDTagPage>;
  class _ValueList : public NValueList {
   public:
    explicit _ValueList(clIDTagPage& page) : m_page(page) {}
    void SelectionChanged() override { m_page.Selection(); }
    void RowNameEdited(int row) override { m_page.RowFinished(row); }

   private:
    clIDTagPage& m_page;
  };

  static DWORD Worker(HANDLE stopEvent, void* self);
  void ReadAll(HANDLE stopEvent);
  void Commit();
  void Refresh();
  void BuildList();
  void ShowRows(const std::vector<tv::TagRow>& rows, int select);
  void Layout();
  void MarkChanged();
  void Selection();
  void RowFinished(int row);
  void ValueChanged(int row);
  void ViewPicture(int row);
  void AddPicture();
  std::vector<std::wstring> YearEntries() const;
  int DluX(int x) const { return tv::DialogUnitsX(Handle(), x); }
  int DluY(int y) const { return tv::DialogUnitsY(Handle(), y); }

  std::vector<std::wstring> m_files;
  tv::clLivePage m_live;  // keeps the library loaded while the page exists
  HINSTANCE m_resources;
  HMODULE m_pluginModule;
  clThread m_worker;
  tv::clTagEdits m_edits;
  bool m_done = false;
  bool m_standAlone = false;
  bool m_singlePushed = false;
  int m_current = 0;
  _ValueList m_list;
  NButtonGroup m_group;
  std::vector<PageButton*> m_buttons;
  NFont m_readingFont;
  std::vector<std::wstring> m_genres;
  std::wstring m_lastFailure;
};
