// The path a user takes: three WAVE files selected in the shell, "Convert To"
// on TvxShell.dll (registered with the real regsvr32, handed the shell's own
// data object), which starts the real Tunemill.exe beside it on a list file;
// its window converts them with the real Rendermill and WAVE plug-ins.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include "ChildProcess.h"
#include "CommonControls.h"
#include "FrontendSupport.h"
#include "Registration.h"
#include "ShellItems.h"
#include "TempFolder.h"
#include "TmSettings.h"
#include "TvRegistry.h"
#include "WindowCapture.h"
#include "WindowInput.h"
#include "WindowPump.h"
#include "frmTunemill.h"

using namespace fetest;
using tunemill::frmTunemill;

namespace {

// {2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}
const CLSID kClsidTvxIShell = {0x2C49B5D0, 0xACE7, 0x4D17, {0x9D, 0xF0, 0xA2, 0x54, 0xA6, 0xC5, 0xA0, 0xC5}};

class TunemillFromTheShell : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Ready());
    dll_ = folder_.Root() + L"TvxShell.dll";
    ASSERT_TRUE(CopyFileW(tvtest::BinPath(L"TvxShell.dll").c_str(), dll_.c_str(), FALSE));
    stored_ = tunemill::LoadChoices();
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"SampleFormat", 0);
    tv::RegWriteDword(tv::Settings(L"Codecs\\WAVE"), L"FormatHeader", 0);
    comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_TRUE(comReady_);
    ASSERT_EQ(tvtest::RunRegsvr32(dll_, false), 0);
    registered_ = true;
  }
  void TearDown() override {
    if (comReady_) {
      CoFreeUnusedLibraries();
      CoUninitialize();
    }
    if (registered_) {
      EXPECT_EQ(tvtest::RunRegsvr32(dll_, true), 0);
    }
    tunemill::SaveChoices(stored_);
  }

  clFrontendFolder folder_;
  std::wstring dll_;
  tunemill::StoredChoices stored_;
  bool comReady_ = false;
  bool registered_ = false;
};

TEST_F(TunemillFromTheShell, ConvertToOnThreeSelectedFilesConvertsThemInTunemill) {
  const std::vector<std::wstring> names = {L"zeta.wav", L"\u00c4rger \u266b.wav", L"alpha.wav"};
  for (size_t i = 0; i < names.size(); ++i)
    ASSERT_TRUE(WriteFileBytes(folder_.In(names[i]), MakeWave(1500, unsigned(i + 7), "Song " + std::to_string(i),
                                                              "Artist")));
  ASSERT_TRUE(folder_.StoreWaveChoices());  // what the user chose last time

  // The shell's part: the selection's data object, the menu's verb.
  IShellExtInit* init = nullptr;
  ASSERT_EQ(CoCreateInstance(kClsidTvxIShell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit, (void**)&init), S_OK);
  IDataObject* data = tvtest::ShellDataObject(folder_.Root() + L"in\\", names);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(init->Initialize(nullptr, data, nullptr), S_OK);
  data->Release();
  IContextMenu* menu = nullptr;
  ASSERT_EQ(init->QueryInterface(IID_IContextMenu, (void**)&menu), S_OK);
  init->Release();
  const std::vector<std::wstring> before = tvtest::ListFilesInTemp(L"TvS*.tmp");
  CMINVOKECOMMANDINFO invoke = {};
  invoke.cbSize = sizeof invoke;
  invoke.lpVerb = "Convert_To";
  invoke.nShow = SW_SHOWNORMAL;
  EXPECT_EQ(menu->InvokeCommand(&invoke), S_OK);
  menu->Release();

  // Tunemill beside the library opens on the three files in the shell's order.
  clStartedTunemill tunemill;
  ASSERT_TRUE(tunemill.Find(60000)) << "Tunemill did not open";
  HWND window = tunemill.Window();
  EXPECT_TRUE(tvtest::PumpUntil([&] { return tvtest::ListFilesInTemp(L"TvS*.tmp") == before; }, 10000))
      << "the list file was not taken over";
  HWND files = GetDlgItem(window, frmTunemill::kFiles);
  ASSERT_EQ(SendMessageW(files, LVM_GETITEMCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tvtest::ListViewText(files, i, 0), names[size_t(i)]);
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(window, frmTunemill::kFolder)), folder_.Root() + L"out");

  // The user's click on Convert; the end as the window tells it.
  EXPECT_EQ(tunemill.Convert(120000), L"3 files: 3 converted.");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tvtest::ListViewText(files, i, 1), L"Done") << i;
    EXPECT_EQ(tvtest::ListViewText(files, i, 2), L"-> " + folder_.Out(names[size_t(i)])) << i;
  }
  EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(window), tvtest::ScreenshotPath(L"tunemill_from_shell", 96)));

  // The destinations hold the sources' audio and tags.
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string source = ReadFileBytes(folder_.In(names[i]));
    const std::string out = ReadFileBytes(folder_.Out(names[i]));
    ASSERT_FALSE(out.empty()) << Narrow(names[i]);
    EXPECT_TRUE(WaveChunk(out, "data") == WaveChunk(source, "data")) << Narrow(names[i]);
    EXPECT_EQ(InfoField(out, "INAM"), "Song " + std::to_string(i));
    EXPECT_EQ(InfoField(out, "IART"), "Artist");
  }
  EXPECT_EQ(folder_.Files(L"out").size(), 3u);

  // Closing the window ends Tunemill, and no engine stays behind.
  const DWORD id = tunemill.Id();
  EXPECT_TRUE(tunemill.Close(30000)) << "Tunemill did not end with its window";
  EXPECT_EQ(tunemill.ExitCode(), 0u);
  EXPECT_TRUE(ChildEngines(id).empty());
  EXPECT_EQ(FindWindowW(nullptr, L"Tunemill"), nullptr);
}

}  // namespace
