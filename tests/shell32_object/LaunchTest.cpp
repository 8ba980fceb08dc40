// The two commands: the list file in the shell's order, the program beside
// the library started on it, and the error box when it is missing.
#include "ShellObjectFixture.h"  // <windows.h> first

#include <atomic>
#include <thread>

#include "TextBytes.h"
#include "WindowPump.h"

namespace {

using TvxLaunchTest = TvxShellTest;

// Three names in an unsorted order, one with non-ASCII characters; the list file must keep exactly
// this order, not the sorted order the property pages use.
const std::vector<std::wstring> kNames = {L"zeta.wav", L"\u00c4rger \u00f1 \u266b.wav", L"alpha.flac"};

// lpVerb holds either an ANSI verb string or, through MAKEINTRESOURCEA, a command offset with a
// zero high word; cbSize tells the object which structure version it got.
HRESULT Invoke(IContextMenu* context, const char* verb) {
  CMINVOKECOMMANDINFO invoke = {};
  invoke.cbSize = sizeof invoke;
  invoke.lpVerb = verb;
  invoke.nShow = SW_SHOWNORMAL;
  return context->InvokeCommand(&invoke);
}

// Waits for the stand-in's record and checks it: the command line and the list file's content.
void ExpectLaunch(const TvxFolder& folder, const std::wstring& program, const std::wstring& option,
                  const std::vector<std::wstring>& names) {
  // The recording program writes "<program>.list" first and then "<program>.cmdline", each through
  // a ".part" file that is renamed into place, so once the record exists the list copy is
  // complete.
  const std::wstring record = folder.Path() + program + L".cmdline";
  ASSERT_TRUE(tvtest::PumpUntil([&] { return tvtest::FileExists(record); })) << "the program did not start";
  const std::wstring commandLine = tvtest::Utf16Text(ReadFileBytes(record));
  // The expected start is the quoted program path, a space, the option and `="`; everything from
  // there up to the last character is the list file's path.
  const std::wstring head = L"\"" + folder.Path() + program + L"\" " + option + L"=\"";
  ASSERT_EQ(commandLine.substr(0, head.size()), head);
  ASSERT_EQ(commandLine.back(), L'"');
  // The length drops the head and the closing quote, for example 60 characters with a 40-character
  // head gives a 19-character path.
  const std::wstring listPath = commandLine.substr(head.size(), commandLine.size() - head.size() - 1);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring name = listPath.substr(listPath.rfind(L'\\') + 1);
  // GetTempPathW ends with a backslash, so the prefix up to and including the last backslash is
  // compared with it, ignoring case.
  EXPECT_EQ(_wcsicmp(listPath.substr(0, listPath.rfind(L'\\') + 1).c_str(), temp), 0) << listPath;
  EXPECT_EQ(name.substr(0, 3), L"TvS");
  EXPECT_EQ(name.substr(name.size() - 4), L".tmp");
  std::wstring expected;
  // Each selected file's full path under the data folder, followed by CRLF, in selection order;
  // the bytes are compared as UTF-16.
  for (const std::wstring& file : names) expected += folder.Data() + file + L"\r\n";
  EXPECT_EQ(ReadFileBytes(folder.Path() + program + L".list"), tvtest::Utf16Bytes(expected));
  // The list file is the program's now: still in place.
  EXPECT_NE(GetFileAttributesW(listPath.c_str()), INVALID_FILE_ATTRIBUTES);
  // Removing the temp list, the record and the copy lets the second launch in the same test be
  // seen only through a fresh record.
  DeleteFileW(listPath.c_str());
  DeleteFileW(record.c_str());
  DeleteFileW((folder.Path() + program + L".list").c_str());
}

// Command offset 0 and the verb "Convert_To" must reach the same command, each starting the
// program once.
TEST_F(TvxLaunchTest, ConvertByOffsetAndByVerbStartsTunemillOnTheListInShellOrder) {
  ASSERT_TRUE(folder_.AddProgram(L"Tunemill.exe"));
  IContextMenu* context = MenuFor(kNames);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Invoke(context, MAKEINTRESOURCEA(0)), S_OK);
  ExpectLaunch(folder_, L"Tunemill.exe", L"-list_to_conv", kNames);
  EXPECT_EQ(Invoke(context, "Convert_To"), S_OK);
  ExpectLaunch(folder_, L"Tunemill.exe", L"-list_to_conv", kNames);
  context->Release();
}

TEST_F(TvxLaunchTest, EditTagsByOffsetAndByVerbStartsTheHelper) {
  ASSERT_TRUE(folder_.AddProgram(L"tipfetchinfo.exe"));
  IContextMenu* context = MenuFor(kNames);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Invoke(context, MAKEINTRESOURCEA(1)), S_OK);
  ExpectLaunch(folder_, L"tipfetchinfo.exe", L"-edit_tags", kNames);
  EXPECT_EQ(Invoke(context, "Edit_IDTag"), S_OK);
  ExpectLaunch(folder_, L"tipfetchinfo.exe", L"-edit_tags", kNames);
  context->Release();
}

// Verbs match exactly and case-sensitively, offset 2 lies past the two commands, and a null info
// pointer is refused; none of these may start a program or leave a list file in temp.
TEST_F(TvxLaunchTest, OtherVerbsAndOffsetsAreRefusedAndStartNothing) {
  ASSERT_TRUE(folder_.AddProgram(L"Tunemill.exe"));
  IContextMenu* context = MenuFor(kNames);
  ASSERT_NE(context, nullptr);
  const std::vector<std::wstring> before = tvtest::ListFilesInTemp(kListFiles);
  EXPECT_EQ(Invoke(context, "convert_to"), E_INVALIDARG);
  EXPECT_EQ(Invoke(context, "Edit_IDTag "), E_INVALIDARG);
  EXPECT_EQ(Invoke(context, MAKEINTRESOURCEA(2)), E_INVALIDARG);
  EXPECT_EQ(context->InvokeCommand(nullptr), E_INVALIDARG);
  tvtest::PumpFor(500);  // time enough for a program to have started
  EXPECT_EQ(GetFileAttributesW((folder_.Path() + L"Tunemill.exe.cmdline").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(tvtest::ListFilesInTemp(kListFiles), before);
  context->Release();
}

// An object that was never initialized has no selection, and Invoke still answers S_OK but starts
// nothing.
TEST_F(TvxLaunchTest, EmptySelectionStartsNothing) {
  ASSERT_TRUE(folder_.AddProgram(L"Tunemill.exe"));
  IContextMenu* context = Create<IContextMenu>(IID_IContextMenu);
  ASSERT_NE(context, nullptr);
  const std::vector<std::wstring> before = tvtest::ListFilesInTemp(kListFiles);
  EXPECT_EQ(Invoke(context, "Convert_To"), S_OK);
  tvtest::PumpFor(500);  // time enough for a program to have started
  EXPECT_EQ(GetFileAttributesW((folder_.Path() + L"Tunemill.exe.cmdline").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(tvtest::ListFilesInTemp(kListFiles), before);
  context->Release();
}

// The real helper program runs here, so the waits are long: up to 60 s for its window and 10 s for
// the temp list file to disappear.
TEST_F(TvxLaunchTest, EditTagsEndToEndOpensTheTagWindowOnTheFiles) {
  ASSERT_TRUE(folder_.AddTipfetchInfo(L"tipfetchinfo.exe"));
  IContextMenu* context = MenuFor(kNames);
  ASSERT_NE(context, nullptr);
  const std::vector<std::wstring> before = tvtest::ListFilesInTemp(kListFiles);
  EXPECT_EQ(Invoke(context, "Edit_IDTag"), S_OK);
  HWND window = nullptr;
  ASSERT_TRUE(tvtest::PumpUntil(
      [&] { return (window = FindWindowW(nullptr, L"Tonvera: Edit ID-Tag for Multiple Files")) != nullptr; }, 60000))
      << "the tag window did not open";
  // EditIDTags has read the list file and deleted it.
  EXPECT_TRUE(tvtest::PumpUntil([&] { return tvtest::ListFilesInTemp(kListFiles) == before; }, 10000));
  // The window holds the files of the list, sorted by path as the pages have them.
  const std::vector<std::wstring> titles = {L"Tonvera: 'alpha' ID-Tag [1/3] ", L"Tonvera: 'zeta' ID-Tag [2/3] ",
                                            L"Tonvera: '\u00c4rger \u00f1 \u266b' ID-Tag [3/3] "};
  // The pages sort by path with only ASCII letters folded, so "alpha" and "zeta" come before the
  // name starting with a non-ASCII letter.
  EXPECT_EQ(TagPageTitles(window, 3), titles);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  EXPECT_NE(processId, GetCurrentProcessId());
  // The handle is opened before WM_CLOSE is posted, so the wait still refers to the helper's
  // process; if opening fails, the exit is not checked.
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (process) {
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0) << "TipfetchInfo did not end with its window";
    CloseHandle(process);
  }
  context->Release();
}

// Closes every "Tonvera" box that appears while it runs and keeps their texts.
class BoxWatcher {
 public:
  // The thread starts polling as soon as the watcher is built; stop_ is declared before thread_,
  // so it is already false when Run first reads it.
  BoxWatcher() : thread_([this] { Run(); }) {}
  ~BoxWatcher() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<std::wstring> texts_;

 private:
  void Run() {
    while (!stop_) {
      // Message boxes use the dialog class "#32770"; only a visible box with this exact title is
      // taken.
      HWND box = FindWindowW(L"#32770", L"Tonvera");
      if (box && IsWindowVisible(box)) {
        wchar_t text[256] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        texts_.push_back(text);
        // Pressing OK closes the box, and waiting until the window is gone keeps the same box from
        // being counted twice.
        SendMessageW(box, WM_COMMAND, IDOK, 0);
        while (IsWindow(box)) Sleep(20);
      }
      Sleep(20);
    }
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// No program is copied into the folder, so each command's launch fails.
TEST_F(TvxLaunchTest, MissingProgramShowsOneErrorBoxAndLeavesNoListFile) {
  struct Case {
    const char* verb;
    const wchar_t* message;
  };
  const Case cases[] = {{"Convert_To", L"Error running Tunemill"},
                        {"Edit_IDTag", L"Error running TipfetchInfo to display ID Tag Edit"}};
  IContextMenu* context = MenuFor(kNames);
  ASSERT_NE(context, nullptr);
  for (const Case& c : cases) {
    const std::vector<std::wstring> before = tvtest::ListFilesInTemp(kListFiles);
    BoxWatcher watcher;
    // The box is modal on this thread, so Invoke returns only after the watcher thread has pressed
    // OK.
    EXPECT_EQ(Invoke(context, c.verb), S_OK);  // the failure is the user's to see, not the shell's
    // Joining the thread before reading texts_ means no push_back can still be running while the
    // test reads the vector.
    watcher.Stop();
    ASSERT_EQ(watcher.texts_.size(), 1u) << c.verb;
    EXPECT_EQ(watcher.texts_[0], c.message);
    EXPECT_EQ(tvtest::ListFilesInTemp(kListFiles), before) << c.verb;
  }
  context->Release();
}

}  // namespace
