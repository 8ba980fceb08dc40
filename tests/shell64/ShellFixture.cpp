/*
 * Builds the environment each shell test runs in, from the test-support library's folder, registry
 * and knob helpers. SetUp clears settings and registration, initialises COM and registers the
 * folder's TvShell.dll with regsvr32. TearDown releases COM first and then removes registration
 * and settings again, so every test starts and ends from the same state.
 */
#include "ShellFixture.h"

#include <iterator>

namespace {

// {FED7043D-346A-414D-ACD7-550D052499A7}
const CLSID kClassId = {0xFED7043D, 0x346A, 0x414D, {0xAC, 0xD7, 0x55, 0x0D, 0x05, 0x24, 0x99, 0xA7}};

}  // namespace

void RemoveShellRegistration() {
  // The class key, its column-handler entry, both ProgID keys, the type library and the interface
  // key, removed whether or not an earlier test left them behind.
  const wchar_t* keys[] = {
      L"CLSID\\{FED7043D-346A-414D-ACD7-550D052499A7}",
      L"Folder\\shellex\\ColumnHandlers\\{FED7043D-346A-414D-ACD7-550D052499A7}",
      L"TVShell.TvpShell",
      L"TVShell.TvpShell.1",
      L"TypeLib\\{627B1B3E-F003-4B78-861D-B599317A9E9A}",
      L"Interface\\{F8C5B3D7-3BBF-4BCD-89AA-9DF5B829ABCC}",
  };
  tvtest::RemoveClassesKeys(std::vector<std::wstring>(std::begin(keys), std::end(keys)));
}

ShellFolder::ShellFolder(HelperKind helper) {
  folder_.AddFromBin(L"TvShell.dll", L"TvShell.dll");
  // HelperKind::None copies no helper; the fake is copied under the real helper's file name, so
  // both kinds sit at the same path in the folder.
  if (helper == HelperKind::Real) folder_.AddFromBin(L"TipfetchInfo.exe", L"TipfetchInfo.exe");
  if (helper == HelperKind::Fake) folder_.AddFromBin(L"testplugins\\shell64\\FakeTipfetchInfo.exe", L"TipfetchInfo.exe");
  folder_.AddDecoder(L"decoder\\WAVE.dll");
}

void ResetShellEnvironment() {
  tvtest::ClearKnobs();  // the plug-in knobs and the stand-in helper's TVTEST_FAKEHELPER_ ones
  const wchar_t* root = L"Software\\Kestrune\\Tonvera";
  const wchar_t* values[] = {L"TvxNoExplorerColumns", L"TvxExpColumnLoadTv", L"ColumnsAllowed"};
  for (const wchar_t* value : values) RegDeleteKeyValueW(HKEY_CURRENT_USER, root, value);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\DecoderCache");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\Ref");
}

REFCLSID ShellTest::ClassId() { return kClassId; }

void ShellTest::SetUp() {
  ResetShellEnvironment();
  RemoveShellRegistration();
  // comReady_ lets TearDown uninitialise only a COM it really initialised; a failed assertion here
  // ends SetUp before registration.
  comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ASSERT_TRUE(comReady_);
  ASSERT_EQ(tvtest::RunRegsvr32(folder_.Dll(), false), 0);
}

void ShellTest::TearDown() {
  if (comReady_) {
    // Unloads in-process DLLs no longer in use while COM is still initialised.
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  RemoveShellRegistration();
  ResetShellEnvironment();
}
