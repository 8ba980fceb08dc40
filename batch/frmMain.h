// The batch converter's window: a drive and folder tree with folder marks
// on the left, the audio files of the selected folder with check boxes on
// the right, five picture buttons and the legend of the marks in a band
// along the top, a status line along the bottom. The selection itself lives
// in clBatchSelection (one node per tree item, the item's parameter); the
// window mirrors its marks into the tree and its checks into the list.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "NBackBuffer.h"
#include "NButton.h"
#include "NButtonGroup.h"
#include "NListView.h"
#include "NTreeView.h"
#include "NWindow.h"
#include "TvAudioTypes.h"
#include "TvBatchSelection.h"
#include "TvBatchShell.h"
#include "TvFileRows.h"

class frmMain : public NWindow {
 public:
  // The drive tree: a click on a mark is the window's, never the control's own check toggle.
  class _TreeDrive : public NTreeView {
   public:
    explicit _TreeDrive(frmMain& owner) : owner_(owner) {}
    LRESULT ItemExpanding(NMTREEVIEWW* info) override;
    LRESULT SelectionChanged(NMTREEVIEWW* info) override;
    LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

   private:
    frmMain& owner_;
  };
  // The file list: check changes, the check-box zone, the header, Ctrl+A and the context menu.
  class _ListFiles : public NListView {
   public:
    explicit _ListFiles(frmMain& owner) : owner_(owner) {}
    LRESULT ItemChanged(NMLISTVIEW* info) override;
    LRESULT ColumnClick(NMLISTVIEW* info) override;
    LRESULT KeyDown(NMLVKEYDOWN* info) override;
    LRESULT RightClicked(NMITEMACTIVATE* info) override;
    LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

   private:
    frmMain& owner_;
  };
  // A picture button that calls one operation of the window.
  class clCommandButton : public NButton {
   public:
    clCommandButton(frmMain& owner, void (frmMain::*operation)()) : owner_(owner), operation_(operation) {}
    void Click(int mouseButton) override {
      if (mouseButton == 0) (owner_.*operation_)();
    }

   private:
    frmMain& owner_;
    void (frmMain::*operation_)();
  };
  struct _cmdConvert : clCommandButton {
    explicit _cmdConvert(frmMain& owner) : clCommandButton(owner, &frmMain::Convert) {}
  };
  struct _cmdRefresh : clCommandButton {
    explicit _cmdRefresh(frmMain& owner) : clCommandButton(owner, &frmMain::Refresh) {}
  };
  struct _cmdReset : clCommandButton {
    explicit _cmdReset(frmMain& owner) : clCommandButton(owner, &frmMain::Reset) {}
  };
  struct _cmdFilter : clCommandButton {
    explicit _cmdFilter(frmMain& owner) : clCommandButton(owner, &frmMain::Filter) {}
  };
  struct _cmdHelp : clCommandButton {
    explicit _cmdHelp(frmMain& owner) : clCommandButton(owner, &frmMain::Help) {}
  };

  // `programFolder` (with its trailing "\") holds the decoders, Tunemill.exe
  // and the help pages; `startFolder` ("" for none) is marked at start.
  frmMain(HINSTANCE resources, std::wstring programFolder, std::wstring startFolder);
  ~frmMain() override;
  INT_PTR Run(HWND owner = nullptr);
  // For tests that host the window without a modal loop.
  // A template of the caller's (one with a scaled font, say) replaces template 101.
  bool CreateModelessDialog(HWND owner = nullptr, const DLGTEMPLATE* dialogTemplate = nullptr);

  // The buttons' operations.
  void Convert();
  void Refresh();
  void Reset();
  void Filter();
  void Help();

  // A click on a folder's mark: 1 -> 4 -> 5 -> 1.
  void ClickFolderState(HTREEITEM item);
  // Adds an item's sub-folders once (sorted by path) and selects it.
  void ExpandFolder(HTREEITEM item);
  // The audio files of the folder selected in the tree.
  void ListFolder();
  // "Check All", "Uncheck All", "Invert Selection".
  void ListCommand(int command);
  bool IsFileSelected(int row) const;

  // State, for the layer around and for tests.
  tv::clBatchSelection& Selection() { return selection_; }
  tv::clAudioTypes& AudioTypes() { return types_; }
  const std::vector<tv::FileRow>& Rows() const { return rows_; }
  NTreeView& Tree() { return tree_; }
  NListView& List() { return list_; }
  int Divider() const { return divider_; }
  const std::wstring& StatusText() const { return status_; }
  HTREEITEM ItemOfNode(int node) const;
  int NodeOfItem(HTREEITEM item) const;

  void OnInitialise() override;
  void OnClose() override;
  void OnOK() override {}      // Enter does nothing here
  void OnCancel() override {}  // nor does Esc
  void OnEraseBackground(HDC dc) override;
  void OnPaint() override;
  void OnSized(int width, int height, int kind) override;
  void OnButtonDown(int x, int y, UINT message, int keys) override;
  void OnButtonUp(int x, int y, UINT message, int keys) override;
  void OnMouseMove(int x, int y, int keys) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  // Start-up pieces.
  void PrepareBackBuffer();
  void CreateButtons();
  void CreateTree();
  void CreateList();
  void ApplyPlacement();
  void AddRoots();
  void GoToStartFolder();

  // Tree pieces.
  HTREEITEM AddFolderItem(HTREEITEM parent, int node, const std::wstring& text, bool withChildren);
  int AddChildFolder(HTREEITEM parent, const std::wstring& path, const std::wstring& name);
  void ShowMarks();
  void SetChildrenFlag(HTREEITEM item, bool children);
  void RefreshItem(HTREEITEM item);
  int SelectedNode() const;

  // List pieces.
  void Sort();
  void SetHeaderSort(tv::SortState state);
  void ShowChecks();
  void ToggleRow(int item, bool checked);
  void SetRowChecks(const std::vector<int>& items, const std::vector<bool>& checked);
  void CheckBoxZoneClick(int x, int y, int keys);
  void ShowListMenu();
  void UpdateStatus();

  // "Name" keeps at least 50 pixels; true when the notification is answered.
  bool NameWidthRule(const NMHDR* header, LRESULT& result);
  bool OverSplitter(int x, int y) const;
  void Layout();
  int DialogUnitsY(int units) const;

  HINSTANCE resources_;
  std::wstring programFolder_;
  std::wstring startFolder_;
  tv::clBatchSelection selection_;
  tv::clAudioTypes types_;
  std::vector<HTREEITEM> items_;  // per selection node
  std::vector<int> shownMarks_;   // per selection node, as the tree shows it
  std::vector<tv::FileRow> rows_;
  tv::clFileTypeNames typeNames_;
  tv::SortState sort_;

  _TreeDrive tree_;
  _ListFiles list_;
  NButtonGroup buttons_;
  _cmdConvert convert_;
  _cmdRefresh refresh_;
  _cmdReset reset_;
  _cmdFilter filter_;
  _cmdHelp help_;
  HIMAGELIST marks_ = nullptr;
  HIMAGELIST sortImages_ = nullptr;
  NBitmap redTick_;
  NBitmap emptyBox_;
  NFont font_;
  NBackBuffer back_;
  int desktopWidth_ = 0;
  int desktopHeight_ = 0;

  int divider_ = 100;
  bool dragging_ = false;
  int dragX_ = 0;
  bool filling_ = false;  // list changes made by the window itself, not the user
  bool bulk_ = false;     // several rows change at once: marks and status after all of them
  std::wstring status_;
};
