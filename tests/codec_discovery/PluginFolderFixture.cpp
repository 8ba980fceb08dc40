/*
 * Implements the PluginFolderTest fixture. SetUp wipes the knobs and the decoder-cache registry
 * values, then builds a fresh program folder and copies in the test decoders and encoder. It loads
 * a copy named anchor.dll from the root as the calling module and opens trace and error files
 * whose handles go into handles_ for the code under test. TearDown frees the module, closes the
 * handles, wipes the shared state again and only then removes the folder. The text and log readers
 * reread their files on every call, so each returns everything written up to that moment.
 */
#include "PluginFolderFixture.h"

#include "FileBytes.h"
#include "TvRegistry.h"
#include "TvString.h"

namespace {

// Every registry cache value a test of this group may write.
const wchar_t* const kExtensions[] = {L".tvt", L".tvtone", L".tvu", L".mp3", L".zzz", L"."};

// CREATE_ALWAYS empties any earlier report. Read and write sharing lets TraceText and ErrorText
// open the file while these handles are still open.
HANDLE CreateReportFile(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void PluginFolderTest::ClearState() {
  tvtest::ClearKnobs();
  // Deletes each value named in kExtensions under the DecoderCache settings key, so a cache entry
  // written by one test cannot steer the next.
  for (const wchar_t* ext : kExtensions) tv::RegDeleteValueAt(tv::Settings(L"DecoderCache"), ext);
}

void PluginFolderTest::SetUp() {
  ClearState();
  folder_.reset(new tvtest::ProgramFolder(L"tvdisc"));
  // A fatal failure in SetUp keeps the test body from running on a folder that does not exist.
  ASSERT_TRUE(folder_->Ready());
  root_ = folder_->Path();
  CopyPlugin(L"decoder\\tvtest_dec.dll", L"decoder\\tvtest_dec.dll");
  CopyPlugin(L"decoder\\tvtest_dec2.dll", L"decoder\\tvtest_dec2.dll");
  CopyPlugin(L"encoder\\tvtest.dll", L"encoder\\tvtest.dll");
  // Any library in the root serves as the calling module.
  CopyPlugin(L"decoder\\tvtest_dec.dll", L"anchor.dll");
  // Because the module is loaded from root_, passing module_ to the handler makes it search this
  // folder's subfolders.
  module_ = LoadLibraryW((root_ + L"anchor.dll").c_str());
  ASSERT_NE(module_, nullptr);

  tracePath_ = root_ + L"trace.txt";
  errorPath_ = root_ + L"errors.txt";
  logPath_ = root_ + L"calls.log";
  handles_.hTraceFile = CreateReportFile(tracePath_);
  handles_.hErrorChannel = CreateReportFile(errorPath_);
  tv::ResetTraceState();
  // Both decoders log into the same file, which PluginLog reads and ClearPluginLog deletes.
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kLog, logPath_);
  tvtest::SetKnob(tvknob::kDecoder2, tvknob::kLog, logPath_);
}

void PluginFolderTest::TearDown() {
  if (module_) FreeLibrary(module_);
  // A handle is closed only if CreateFileW produced one. A zero handle or INVALID_HANDLE_VALUE is
  // skipped.
  if (handles_.hTraceFile && handles_.hTraceFile != INVALID_HANDLE_VALUE) CloseHandle(handles_.hTraceFile);
  if (handles_.hErrorChannel && handles_.hErrorChannel != INVALID_HANDLE_VALUE) CloseHandle(handles_.hErrorChannel);
  tv::ResetTraceState();
  ClearState();
  // The folder is removed last, after the library loaded from it is freed and the report files
  // inside it are closed. Windows cannot delete a file that is still loaded or open.
  folder_.reset();
}

void PluginFolderTest::CopyPlugin(const std::wstring& builtRelative, const std::wstring& targetRelative) {
  // The source path is relative to bin\testplugins. On failure, the message shows the source and
  // the full target path.
  ASSERT_TRUE(folder_->AddFromBin(L"testplugins\\" + builtRelative, targetRelative))
      << tv::WideToUtf8(builtRelative) << " -> " << tv::WideToUtf8(root_ + targetRelative);
}

std::wstring PluginFolderTest::TraceText() const { return tvtest::ReadUtf16File(tracePath_); }

std::wstring PluginFolderTest::ErrorText() const { return tvtest::ReadUtf16File(errorPath_); }

std::vector<std::wstring> PluginFolderTest::PluginLog() const {
  std::vector<std::wstring> lines;
  for (const std::string& line : tvtest::ReadFileLines(logPath_)) lines.push_back(tv::Utf8ToWide(line));
  return lines;
}

// Deleting the log lets a test look only at the calls made after this point.
void PluginFolderTest::ClearPluginLog() { DeleteFileW(logPath_.c_str()); }
