// Convert when the list file opens but a write into it fails part way, as on
// a full disk. CTest runs this program under a file size limit (ulimit -f
// 4096 with SIGXFSZ ignored): the write that crosses 4 MB is refused. Cancel
// on the write prompt starts nothing and leaves no list file behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "RecordingConvertHost.h"
#include "TempFolder.h"
#include "TempRedirect.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "TvBatchConvert.h"
#include "WindowWatch.h"

namespace {

TEST(BatchListWriteTest, CancelOnAFailedWriteStartsNothingAndDeletesTheList) {
  tvtest::ProgramFolder program(L"tvbatch write");
  ASSERT_TRUE(program.AddFromBin(L"..\\tests\\fake_tunemill.exe", L"Tunemill.exe"));
  CreateDirectoryW((program.Path() + L"data").c_str(), nullptr);
  const std::wstring record = program.Data(L"record.bin");
  tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, record);
  tvtest::TempFolder temp(L"tvbatch write temp");
  ASSERT_TRUE(temp.Ready());
  // About 5 MB of list: past the limit.
  std::vector<std::wstring> files;
  for (int i = 0; i < 10000; ++i) files.push_back(L"C:\\Music\\" + std::wstring(240, L'x') + std::to_wstring(i) + L".wav");

  std::wstring prompt;
  tvtest::WhenShown(L"File Write Error", [&](HWND box) {
    prompt = tvtest::DescribeMessageBox(box);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  tvtest::clRecordingConvertHost host;
  tv::ConvertOutcome outcome;
  {
    tvtest::TempRedirect privateTemp(temp.Path());
    outcome = tv::RunBatchConversion(files, program.Path(), host);
  }
  tvtest::SetKnob(tvknob::kFakeTunemill, tvknob::kRecord, L"");
  ASSERT_TRUE(tvtest::Acted()) << "nothing was refused: run under a file size limit below 5 MB, as CTest does";
  EXPECT_EQ(0u, prompt.find(L"File Write Error|Unable to write to '" + temp.Path() + L"TMP")) << prompt;
  EXPECT_EQ(tv::ConvertOutcome::NoListFile, outcome);
  EXPECT_EQ(L"", host.events);              // the window neither hid nor reported
  EXPECT_FALSE(tvtest::FileExists(record));  // the front end was not started
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((temp.Path() + L"*.tmp").c_str(), &found);
  EXPECT_EQ(INVALID_HANDLE_VALUE, search) << "left: " << tvtest::Narrow(found.cFileName);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace
