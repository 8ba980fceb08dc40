// TVXFileSelector.exe itself: started with a folder, it shows the window
// with that folder marked and listed; the close box ends it with code 0
// after storing its values.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "BatchWindowFixture.h"
#include "ChildProcess.h"
#include "CommonControls.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "TempFolder.h"
#include "TvBatchResource.h"
#include "TvBatchShell.h"
#include "TvSettings.h"
#include "WaveBuilder.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace {

namespace s = tv::setting;

TEST(BatchProgramTest, StartsOnTheFolderGivenAndTheCloseBoxStoresItsValues) {
  batchtest::ClearBatchSettings();
  batchtest::StoreNormalPlacement();
  tvtest::ProgramFolder program(L"tvbatch program");
  ASSERT_TRUE(program.AddFromBin(L"TVXFileSelector.exe", L"TVXFileSelector.exe"));
  ASSERT_TRUE(program.AddDecoder(L"decoder\\WAVE.dll"));
  tvtest::TempFolder music(L"tvbatch started");
  ASSERT_TRUE(tvtest::WriteFileBytes(music.File(L"one.wav"), tvtest::SilentWave(100)));
  ASSERT_TRUE(tvtest::WriteFileBytes(music.File(L"two.txt"), std::string("text")));

  tvtest::ChildOptions options;
  options.program = program.File(L"TVXFileSelector.exe");
  options.arguments = L" " + music.Path() + L"  ";  // the spaces around the folder are trimmed
  options.capture = false;
  options.closeMessageBoxes = false;  // its main window is a dialog too
  options.creationFlags = 0;
  tvtest::clChild child(options);
  ASSERT_TRUE(child.Started());
  HWND window = nullptr;
  EXPECT_TRUE(tvtest::PumpUntil(
      [&] { return (window = FindWindowW(L"#32770", L"Tonvera Batch Converter")) != nullptr && IsWindowVisible(window); },
      60000));
  if (window) {
    EXPECT_TRUE(tvtest::PlaceOnScreen(window));
    EXPECT_TRUE(tvtest::IsFullyOnScreen(window));
    HWND tree = GetDlgItem(window, IDC_TV_TREE), list = GetDlgItem(window, IDC_TV_LIST);
    // Down from the drive's root to the folder, every level expanded on the way.
    std::vector<std::wstring> texts = {tv::DriveLabel(music.Path().substr(0, 3))};
    for (size_t at = 3, next; (next = music.Path().find(L'\\', at)) != std::wstring::npos; at = next + 1)
      texts.push_back(music.Path().substr(at, next - at));
    HTREEITEM item = tvtest::TreeViewFind(tree, texts);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(4, tvtest::TreeViewStateImage(tree, item));
    EXPECT_EQ(1, tvtest::ListViewCount(list));
    EXPECT_EQ(L"one", tvtest::ListViewText(list, 0, 0));
    EXPECT_TRUE(tvtest::ListViewChecked(list, 0));
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  const tvtest::ChildResult result = child.Finish();
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(0u, result.exitCode);
  EXPECT_EQ(300u, tv::ReadSetting(s::FileSelectorDevider));
  EXPECT_TRUE(tv::SettingExists(s::FileSelectorX));
  EXPECT_TRUE(tv::SettingExists(s::FileSelectorExclusion));
  batchtest::ClearBatchSettings();
}

}  // namespace
