// The helper's dealings with a person and the shell, through a recording
// host: the message box, and the debug trace watch with real named events.
#include <gtest/gtest.h>

#include "HelperFixture.h"
#include "TvInfoHelper.h"

using namespace tv;
using namespace tvtest;

namespace {

// Records every host call instead of showing or opening anything. Each record joins its two parts
// with "|", so a test can compare a whole call as one string.
class RecordingHost : public clInfoHelperHost {
 public:
  void ShowMessage(const std::wstring& text, const std::wstring& caption) override {
    messages.push_back(caption + L"|" + text);
  }
  bool OpenDocument(const std::wstring& path, const std::wstring& folder) override {
    opened.push_back(path + L"|" + folder);
    // Checked at the moment of opening, this shows the helper deletes the trace only after it has
    // handed it to the shell.
    traceExistedWhenOpened = tvtest::FileExists(path);
    return true;
  }
  // Closing the test's handle on the second pause lets the watcher's next look find the event
  // gone. The expected pause list is therefore 1000, 1000, then the 4000 show.
  void Pause(DWORD ms) override {
    pauses.push_back(ms);
    if (pauses.size() == 2 && writer) {  // the engine ends while the watcher waits
      CloseHandle(writer);
      writer = nullptr;
    }
  }
  void Abandon() override { ++abandoned; }

  HANDLE writer = nullptr;
  std::vector<std::wstring> messages, opened;
  std::vector<DWORD> pauses;
  bool traceExistedWhenOpened = false;
  int abandoned = 0;
};

}  // namespace

// A bare quoted program path and an unknown option each show exactly one box, with the helper's
// name as caption; a fresh host per case keeps the counts apart.
TEST(HelperHost, UnknownRequestShowsTheMessageBox) {
  for (const wchar_t* commandLine : {L"\"C:\\p\\TipfetchInfo.exe\"", L"\"C:\\p\\TipfetchInfo.exe\" -nothing=1"}) {
    RecordingHost host;
    clInfoHelper helper(host);
    helper.Run(commandLine);
    ASSERT_EQ(1u, host.messages.size());
    EXPECT_EQ(L"TipfetchInfo|This application is not designed to run on its own", host.messages[0]);
  }
}

TEST_F(HelperTest, DebugWatchWaitsForTheWriterThenShowsAndDeletesTheTrace) {
  // The process id in the name keeps concurrent test processes from sharing one event.
  const std::wstring eventName = L"TvDGBinfotest" + std::to_wstring(GetCurrentProcessId());
  RecordingHost host;
  // The event is manual-reset and starts unsignalled. The name is narrowed one char per wchar,
  // which holds for these ASCII names.
  host.writer = CreateEventA(nullptr, TRUE, FALSE, std::string(eventName.begin(), eventName.end()).c_str());
  ASSERT_NE(nullptr, host.writer);
  std::wstring trace = folder_.Data(L"DBG1.tmp.TXT");
  WriteFileBytes(trace, TextBytes("trace"));

  clInfoHelper helper(host);
  helper.Run(L"x -DebugWatch=" + eventName + L" -DebugFile=\"" + trace + L"\"");
  ASSERT_EQ(1u, host.opened.size());
  // The second part is the folder passed with the document, expected to equal what Data gives for
  // an empty name, i.e. the trace's own folder.
  EXPECT_EQ(trace + L"|" + folder_.Data(L""), host.opened[0]);
  EXPECT_TRUE(host.traceExistedWhenOpened);
  EXPECT_FALSE(tvtest::FileExists(trace));
  // Two one-second waits while the writer held the event, then the 4-second show.
  EXPECT_EQ((std::vector<DWORD>{1000, 1000, 4000}), host.pauses);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(HelperTest, DebugWatchOfANameTakenByAnotherKindOfObjectDoesNotWaitForever) {
  const std::wstring name = L"TvDGBmutex" + std::to_wstring(GetCurrentProcessId());
  // A mutex already holds the name, so no event of that name can be opened. The test only requires
  // that Run returns and that the trace is still opened and deleted.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, std::string(name.begin(), name.end()).c_str());
  ASSERT_NE(nullptr, mutex);
  std::wstring trace = folder_.Data(L"DBG2.tmp.TXT");
  WriteFileBytes(trace, TextBytes("trace"));
  RecordingHost host;
  clInfoHelper helper(host);
  helper.Run(L"x -DebugWatch=" + name + L" -DebugFile=\"" + trace + L"\"");
  EXPECT_EQ(1u, host.opened.size());
  EXPECT_FALSE(tvtest::FileExists(trace));
  CloseHandle(mutex);
}

TEST(HelperHost, DebugWatchWithoutANameOrFileDoesNothing) {
  RecordingHost host;
  clInfoHelper helper(host);
  // An empty watch name in one call and an empty file in the other each leave the watch a no-op:
  // nothing is opened, paused or shown.
  helper.Run(L"x -DebugWatch= -DebugFile=C:\\t.txt");
  helper.Run(L"x -DebugWatch=abc -DebugFile=");
  EXPECT_TRUE(host.opened.empty());
  EXPECT_TRUE(host.pauses.empty());
  EXPECT_TRUE(host.messages.empty());
}

namespace {

void RemoveTraceClass() {
  // Clears the test extension and its class both before and after the test, so a leftover
  // registration cannot steer the shell.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L".tvdbgtest");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TvDbgTest.File");
}

bool SetClassesDefault(const std::wstring& key, const std::wstring& value) {
  // The byte count includes the terminating null that REG_SZ needs; for "TvDbgTest.File" (14
  // chars) it is 15 × 2 = 30 bytes.
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                         DWORD((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

// The real helper and the real shell: the trace file is opened with the
// program its extension is registered to once the engine's event is gone,
// and deleted afterwards.
TEST_F(HelperTest, DebugWatchProcessShowsTheTraceThroughTheShellAndDeletesIt) {
  RemoveTraceClass();
  ASSERT_TRUE(folder_.Copy(L"testplugins\\infohelper\\TvFakeViewer.exe", L"TvFakeViewer.exe"));
  ASSERT_TRUE(SetClassesDefault(L".tvdbgtest", L"TvDbgTest.File"));
  // The shell replaces %1 with the trace path, so the fake viewer receives it on its command line
  // and records it in its log.
  ASSERT_TRUE(SetClassesDefault(L"TvDbgTest.File\\shell\\open\\command",
                                L"\"" + folder_.Path() + L"TvFakeViewer.exe\" \"%1\""));
  const std::wstring viewerLog = folder_.Data(L"viewer.log");
  SetEnvironmentVariableW(L"TV_FAKE_VIEWER_LOG", viewerLog.c_str());

  const std::wstring trace = folder_.Data(L"DBG7.tmp.tvdbgtest");
  WriteFileBytes(trace, TextBytes("trace lines"));
  const std::wstring eventName = L"TvDGBproc" + std::to_wstring(GetCurrentProcessId());
  HANDLE engine = CreateEventA(nullptr, TRUE, FALSE, std::string(eventName.begin(), eventName.end()).c_str());
  ASSERT_NE(nullptr, engine);

  // Start returns while the helper keeps running, unlike Run, so the test can end the engine's
  // event afterwards.
  std::unique_ptr<clChild> helper = folder_.Start(L"-DebugWatch=" + eventName + L" -DebugFile=\"" + trace + L"\"");
  ASSERT_TRUE(helper->Started());
  Sleep(1500);  // let the watcher find the event held; nothing below depends on this pause
  EXPECT_TRUE(tvtest::FileExists(trace));
  CloseHandle(engine);  // the engine ends

  // Waits for the helper to end on its own once it has seen the event go; the safety limit only
  // bounds a hang.
  const ChildResult end = helper->Finish();
  ASSERT_TRUE(end.finished);
  EXPECT_EQ(0u, end.exitCode);
  EXPECT_FALSE(tvtest::FileExists(trace));
  std::vector<uint8_t> bytes = ReadFileData(viewerLog);
  // The viewer log is read as UTF-16 code units, two bytes each; an odd trailing byte is dropped.
  std::wstring commandLine(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
  EXPECT_NE(std::wstring::npos, commandLine.find(L"DBG7.tmp.tvdbgtest")) << std::string(commandLine.begin(), commandLine.end());
  // ResetHelperEnvironment does not clear this variable, so the test clears it here.
  SetEnvironmentVariableW(L"TV_FAKE_VIEWER_LOG", nullptr);
  RemoveTraceClass();
}
