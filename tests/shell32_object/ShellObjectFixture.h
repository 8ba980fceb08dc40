// TvxShell.dll in a private program folder (a folder name with spaces and a
// non-ASCII letter), registered with the real regsvr32 and driven through COM
// the way the shell drives it; the programs it starts are stand-ins that
// record their command line and list file.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramFolder.h"
#include "Registration.h"
#include "TempFolder.h"

using tvtest::ClassesKeyExists;
using tvtest::ClassesValue;
using tvtest::ReadFileBytes;
using tvtest::RunRegsvr32;

// Every key registration writes, removed.
void RemoveTvxRegistration();
// The list files the commands write into the temporary folder.
constexpr const wchar_t* kListFiles = L"TvS*.tmp";
// The files an ID-Tag page under `root` (of this or another process) holds,
// in its order: the title row of its single view for each, reached through
// its "Edit Single" and "Next" buttons as a user would; fewer when the page
// does not show `count` files or stops answering.
std::vector<std::wstring> TagPageTitles(HWND root, int count);

extern const CLSID kClsidTvxIShell;

class TvxFolder {
 public:
  TvxFolder();
  ~TvxFolder();
  TvxFolder(const TvxFolder&) = delete;
  TvxFolder& operator=(const TvxFolder&) = delete;

  const std::wstring& Path() const { return folder_.Path(); }  // with trailing backslash
  std::wstring Dll() const { return Path() + L"TvxShell.dll"; }
  // Puts the recording stand-in beside the library under `name`.
  bool AddProgram(const std::wstring& name) const;
  // Puts the real TipfetchInfo.exe beside the library under `name`.
  bool AddTipfetchInfo(const std::wstring& name) const;
  // Makes data\<name> as a short WAVE file and returns its path.
  std::wstring AddDataFile(const std::wstring& name) const;
  std::wstring Data() const { return Path() + L"data\\"; }

 private:
  tvtest::ProgramFolder folder_;
};

// COM initialised, the folder's library registered; everything taken back afterwards.
class TvxShellTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new object's interface `riid`.
  template <typename T>
  T* Create(REFIID riid) {
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kClsidTvxIShell, nullptr, CLSCTX_INPROC_SERVER, riid, &object), S_OK);
    return static_cast<T*>(object);
  }
  // The shell's own data object for the files `names` of the data folder, in that order.
  IDataObject* ShellDataObject(const std::vector<std::wstring>& names);
  // A context-menu object initialised with `names` (made in the data folder).
  IContextMenu* MenuFor(const std::vector<std::wstring>& names);

  TvxFolder folder_;
  bool comReady_ = false;
};
