/*
 * Each test starts from a freshly registered copy of the shell library in a folder whose name has
 * a non-ASCII letter. SetUp removes old registration keys and one per-user setting, enters a
 * single-threaded COM apartment, and registers the library through regsvr32. TearDown lets COM
 * unload unused libraries and then removes the keys again. TvxFolder copies the library, a WAVE
 * decoder, recording or real helper programs, and small WAVE data files into place. MenuFor writes
 * the named files, initializes an object with them as the shell's selection, and returns its
 * context menu.
 */
#include "ShellObjectFixture.h"

#include "CommonControls.h"
#include "ProgramPaths.h"
#include "ShellItems.h"
#include "WaveBuilder.h"
#include "WindowInput.h"
#include "WindowPump.h"

// {2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}
const CLSID kClsidTvxIShell = {0x2C49B5D0, 0xACE7, 0x4D17, {0x9D, 0xF0, 0xA2, 0x54, 0xA6, 0xC5, 0xA0, 0xC5}};

// Removes the class key, both ProgIDs, the type library and the interface key, so no registration
// is left over from an earlier run or test.
void RemoveTvxRegistration() {
  tvtest::RemoveClassesKeys({
      L"CLSID\\{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}", L"TVXShell.TvxIShell", L"TVXShell.TvxIShell.1",
      L"TypeLib\\{61CFBBC0-5A16-4160-BCBA-FFB5EF3E9DAD}", L"Interface\\{EA8D12BD-FC62-4172-95A5-1654EDF0906B}",
  });
}

// Returns fewer than count titles if the page is not found or a click does not change the list;
// each title is row 0 of the list box, for example from a heading such as "... From 3 Files " when
// count is 3.
std::vector<std::wstring> TagPageTitles(HWND root, int count) {
  // The tag page's picture buttons by control id: the first of the row, then in order.
  constexpr int kEditSingle = 0xC202, kNext = 0xC203;
  std::vector<std::wstring> titles;
  const std::wstring combined = L"Tonvera: ID-Tags From " + std::to_wstring(count) + L" Files ";
  HWND list = nullptr;
  const bool read = tvtest::PumpUntil([&] {
    list = tvtest::FindListBoxWith(root, combined);
    // The edit button is enabled only after the page has read its files, so clicking earlier would
    // do nothing.
    return list && IsWindowEnabled(GetDlgItem(GetParent(list), kEditSingle));  // enabled once the files are read
  });
  if (!read) return titles;
  HWND page = GetParent(list);
  for (int i = 0; i < count; ++i) {
    const std::wstring before = tvtest::ListBoxText(list, 0);
    tvtest::Click(GetDlgItem(page, i == 0 ? kEditSingle : kNext), 3, 3);
    // Each click must change row 0 within 5 s; if it does not, the titles read so far are
    // returned.
    if (!tvtest::PumpUntil([&] { return tvtest::ListBoxText(list, 0) != before; }, 5000)) break;
    titles.push_back(tvtest::ListBoxText(list, 0));
  }
  return titles;
}

TvxFolder::TvxFolder() : folder_(L"tvx sh\u00e9ll") {
  folder_.AddFromBin(L"TvxShell.dll", L"TvxShell.dll");
  folder_.AddDecoder(L"decoder\\WAVE.dll");
}

TvxFolder::~TvxFolder() = default;

bool TvxFolder::AddProgram(const std::wstring& name) const {
  return CopyFileW(tvtest::TestPluginPath(L"shell32_object\\RecordingProgram.exe").c_str(), (Path() + name).c_str(),
                   FALSE) != 0;
}

bool TvxFolder::AddTipfetchInfo(const std::wstring& name) const {
  return CopyFileW(tvtest::BinPath(L"TipfetchInfo.exe").c_str(), (Path() + name).c_str(), FALSE) != 0;
}

std::wstring TvxFolder::AddDataFile(const std::wstring& name) const {
  // A short PCM WAVE file (8 kHz, mono, 8 bits, 800 samples) whatever the name says.
  const std::wstring path = Data() + name;
  tvtest::WriteFileBytes(path, tvtest::SimpleWave(1, 1, 8000, 8, tvtest::Bytes(800, 0x80)));
  return path;
}

void TvxShellTest::SetUp() {
  RemoveTvxRegistration();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera", L"TvxNoEditTag");
  comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ASSERT_TRUE(comReady_);
  // Passing false to RunRegsvr32 registers the library, and exit code 0 means regsvr32 succeeded.
  ASSERT_EQ(RunRegsvr32(folder_.Dll(), false), 0);
}

void TvxShellTest::TearDown() {
  if (comReady_) {
    // Called before leaving the apartment, so a library whose DllCanUnloadNow answers S_OK can be
    // unloaded.
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  RemoveTvxRegistration();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera", L"TvxNoEditTag");
}

IDataObject* TvxShellTest::ShellDataObject(const std::vector<std::wstring>& names) {
  for (const std::wstring& name : names) folder_.AddDataFile(name);
  return tvtest::ShellDataObject(folder_.Data(), names);
}

IContextMenu* TvxShellTest::MenuFor(const std::vector<std::wstring>& names) {
  // Returns null if no object can be created; the menu is also null if the object does not serve
  // IContextMenu.
  IShellExtInit* init = Create<IShellExtInit>(IID_IShellExtInit);
  if (!init) return nullptr;
  // The files are written before the data object is built, so it names files that exist.
  IDataObject* data = ShellDataObject(names);
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(init->Initialize(nullptr, data, nullptr), S_OK);
  if (data) data->Release();
  IContextMenu* menu = nullptr;
  init->QueryInterface(IID_IContextMenu, (void**)&menu);
  init->Release();
  return menu;
}
