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

// <TV_BIN_DIR> with a trailing backslash.
std::wstring BinDir();
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileText(const std::wstring& path, const std::string& text);
// Exit code of "regsvr32 /s [/u] <dll>", or -1 when it did not run or end.
int RunRegsvr32(const std::wstring& dll, bool unregister);
bool ClassesKeyExists(const std::wstring& path);
std::wstring ClassesValue(const std::wstring& path, const wchar_t* name = nullptr);
// Every key registration writes, removed.
void RemoveTvxRegistration();
// Names of the "TvS*.tmp" files in the temporary folder.
std::vector<std::wstring> ListFilesInTemp();
// Waits up to `ms` for `path` to exist.
bool WaitForFile(const std::wstring& path, DWORD ms);

extern const CLSID kClsidTvxIShell;

class TvxFolder {
 public:
  TvxFolder();
  ~TvxFolder();
  TvxFolder(const TvxFolder&) = delete;
  TvxFolder& operator=(const TvxFolder&) = delete;

  const std::wstring& Path() const { return path_; }  // with trailing backslash
  std::wstring Dll() const { return path_ + L"TvxShell.dll"; }
  // Puts the recording stand-in beside the library under `name`.
  bool AddProgram(const std::wstring& name) const;
  // Puts the real TipfetchInfo.exe beside the library under `name`.
  bool AddTipfetchInfo(const std::wstring& name) const;
  // Makes data\<name> as a short WAVE file and returns its path.
  std::wstring AddDataFile(const std::wstring& name) const;
  std::wstring Data() const { return path_ + L"data\\"; }

 private:
  std::wstring path_;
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
