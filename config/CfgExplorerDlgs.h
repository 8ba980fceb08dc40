// The two detail dialogs the options tab's "Advanced" buttons open:
// `CfgColumnsDlg` (the Explorer columns) and `CfgPopupDlg` (the pop-up
// information tips). Each is a value list of rows built by TvExplorerRows.h;
// OK and the close box save, Cancel and Esc do not.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NValueList.h"
#include "NWindow.h"
#include "TvDialogLook.h"
#include "TvExplorerRows.h"

namespace tv {

class clExplorerListDlg : public NWindow {
 public:
  clExplorerListDlg(HINSTANCE resources, std::wstring programFolder, int templateId)
      : resources_(resources), programFolder_(std::move(programFolder)), templateId_(templateId) {}
  INT_PTR Run(HWND owner);
  // For tests that host the dialog without a modal loop.
  bool CreateModelessDialog(HWND owner);
  NValueList& List() { return list_; }
  void Save();

  void OnInitialise() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnEraseBackground(HDC dc) override { look_.Erase(Handle(), dc); }
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 protected:
  using Rule = void (*)(std::vector<NValueRow>&, const std::vector<std::wstring>&);
  virtual std::vector<OptionRow> BuildRows() = 0;
  // Sets the rows' change actions (before the rows go into the list).
  virtual void HookRules(std::vector<OptionRow>& rows) = 0;
  // Applies the rules once after filling.
  virtual void StartRules() = 0;
  virtual void SaveLists() = 0;
  // Runs `rule` on a copy of the rows and takes the disabled states back.
  void RunRule(Rule rule);
  // The rows whose key or name is `keyOrName` run `rule` when they change.
  void Hook(std::vector<OptionRow>& rows, const std::wstring& keyOrName, Rule rule);
  const std::wstring& ProgramFolder() const { return programFolder_; }

 private:
  HINSTANCE resources_;
  std::wstring programFolder_;
  int templateId_;
  clDialogLook look_;
  NValueList list_;
};

class CfgColumnsDlg : public clExplorerListDlg {
 public:
  CfgColumnsDlg(HINSTANCE resources, std::wstring programFolder);

 protected:
  std::vector<OptionRow> BuildRows() override;
  void HookRules(std::vector<OptionRow>& rows) override;
  void StartRules() override;
  void SaveLists() override;
};

class CfgPopupDlg : public clExplorerListDlg {
 public:
  CfgPopupDlg(HINSTANCE resources, std::wstring programFolder);

 protected:
  std::vector<OptionRow> BuildRows() override;
  void HookRules(std::vector<OptionRow>& rows) override;
  void StartRules() override;
  void SaveLists() override;
};

}  // namespace tv
