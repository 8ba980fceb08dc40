// Shows the user's path for tools/main-job.sh: registers TvxShell.dll with
// regsvr32, hands it the shell's data object for the files, invokes
// "Convert To", clicks Convert in the Tunemill window that opens, prints its
// rows and summary as the window shows them, closes it and unregisters.
//   ConvertToDemo TvxShell.dll FORMAT OUTPUT_FOLDER FILE...   (files of one folder)
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommonControls.h"
#include "FrontendSupport.h"
#include "Registration.h"
#include "ShellItems.h"
#include "TextBytes.h"
#include "TmSettings.h"
#include "WindowInput.h"
#include "frmTunemill.h"

using tunemill::frmTunemill;

namespace {

// {2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}
const CLSID kClsidTvxIShell = {0x2C49B5D0, 0xACE7, 0x4D17, {0x9D, 0xF0, 0xA2, 0x54, 0xA6, 0xC5, 0xA0, 0xC5}};

void Say(const std::wstring& text) { std::printf("%s\n", tvtest::Narrow(text).c_str()); }

int Fail(const std::wstring& text) {
  Say(L"FAILED: " + text);
  return 1;
}

// "Convert To" through the shell object; false when the object refused.
bool InvokeConvertTo(const std::wstring& folder, const std::vector<std::wstring>& names) {
  IShellExtInit* init = nullptr;
  if (CoCreateInstance(kClsidTvxIShell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit, (void**)&init) != S_OK)
    return false;
  IDataObject* data = tvtest::ShellDataObject(folder, names);
  bool ok = data && init->Initialize(nullptr, data, nullptr) == S_OK;
  if (data) data->Release();
  IContextMenu* menu = nullptr;
  ok = ok && init->QueryInterface(IID_IContextMenu, (void**)&menu) == S_OK;
  init->Release();
  if (!menu) return false;
  CMINVOKECOMMANDINFO invoke = {};
  invoke.cbSize = sizeof invoke;
  invoke.lpVerb = "Convert_To";
  invoke.nShow = SW_SHOWNORMAL;
  ok = ok && menu->InvokeCommand(&invoke) == S_OK;
  menu->Release();
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: ConvertToDemo TvxShell.dll FORMAT OUTPUT_FOLDER FILE...\n");
    return 2;
  }
  const std::wstring dll = argv[1];
  std::wstring folder;
  std::vector<std::wstring> names;
  for (int i = 4; i < argc; ++i) {
    const std::wstring path = argv[i];
    folder = path.substr(0, path.rfind(L'\\') + 1);
    names.push_back(path.substr(folder.size()));
  }
  // The choices the user made in Tunemill last time.
  tunemill::StoredChoices choices = tunemill::LoadChoices();
  choices.format = argv[2];
  choices.besideSource = false;
  choices.outputFolder = argv[3];
  choices.policy = tunemill::ExistsPolicy::Replace;
  tunemill::SaveChoices(choices);

  if (tvtest::RunRegsvr32(dll, false) != 0) return Fail(L"regsvr32 " + dll);
  Say(L"regsvr32 registered " + dll);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  if (!InvokeConvertTo(folder, names)) {
    status = Fail(L"\"Convert To\" was refused");
  } else {
    Say(L"\"Convert To\" on " + std::to_wstring(names.size()) + L" selected files");
    fetest::clStartedTunemill tunemill;
    if (!tunemill.Find(60000)) {
      status = Fail(L"Tunemill did not open");
    } else {
      HWND files = GetDlgItem(tunemill.Window(), frmTunemill::kFiles);
      const int rows = int(SendMessageW(files, LVM_GETITEMCOUNT, 0, 0));
      Say(L"Tunemill opened on " + std::to_wstring(rows) + L" files; clicking Convert");
      const std::wstring summary = tunemill.Convert(300000);
      if (summary.empty()) status = Fail(L"no end in 5 minutes");
      for (int i = 0; i < rows; ++i)
        Say(L"  " + tvtest::ListViewText(files, i, 0) + L"  " + tvtest::ListViewText(files, i, 1) + L"  " +
            tvtest::ListViewText(files, i, 2));
      Say(summary);
      if (!tunemill.Close(30000)) status = Fail(L"Tunemill did not end with its window");
      const DWORD code = tunemill.ExitCode();
      Say(L"Tunemill ended with exit code " + std::to_wstring(code));
      if (code != 0 && status == 0) status = 1;
    }
  }
  CoFreeUnusedLibraries();
  CoUninitialize();
  tvtest::RunRegsvr32(dll, true);
  return status;
}
