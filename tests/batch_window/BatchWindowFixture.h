// The batch converter window hosted in this process under Xvfb, on a real
// folder tree of WAVE files and the real WAVE decoder in a private program
// folder, driven by messages and read back through its tree, list and
// selection model and the registry.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "TempFolder.h"
#include "frmMain.h"

namespace batchtest {

// Removes every value the window stores.
void ClearBatchSettings();
// Stores a window rectangle well inside the screen, so the window opens at a normal size.
void StoreNormalPlacement();

class BatchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the window on the program folder (start folder "" for none), shown
  // and fully on the screen unless it opens maximised.
  frmMain& Open(const std::wstring& startFolder = std::wstring(), const DLGTEMPLATE* dialogTemplate = nullptr);
  void Close();  // the close box
  frmMain& Window() { return *window_; }

  // music\ with a.wav, b.wav (larger), notes.txt, Album\ (c.wav, Disc\ (d.wav)), Other\ (e.WAV).
  std::wstring Music() const { return music_.Path(); }
  HTREEITEM Item(const std::wstring& path);       // the tree item of a folder shown
  int StateImage(const std::wstring& path);       // the mark the tree shows
  void ClickMark(const std::wstring& path);       // a left click on the item's state image
  void ClickCheckBox(int row);                     // a left click in a row's check-box zone
  void Select(const std::wstring& path);          // selects the folder's item (lists it)
  // Expands every level from the drive down to the folder and selects it, marking nothing.
  void ExpandTo(const std::wstring& folder);
  std::vector<std::wstring> ListedNames();
  std::vector<bool> ListedChecks();

  tvtest::ProgramFolder program_{L"tvbatch window"};
  tvtest::TempFolder music_{L"tvbatch music"};
  std::unique_ptr<frmMain> window_;
};

}  // namespace batchtest
