/*
 * Answers the shell's questions by running TipfetchInfo over one temporary request file each, and
 * caches the last pop-up text and the last file information. A request checks its cache under
 * cacheLock_, then builds a fresh answer without the lock through AskHelper, RunOnOpenFile and
 * RunHelperProcess. The run is sorted into a RunResult, and FinalResult decides whether the new
 * entry stands until the file changes or only for kProvisionalAnswerMs. Request files that cannot
 * be deleted go into leftovers_ and are retried before the next request and at destruction.
 */
#include "TvHelperClient.h"

#include "TvFile.h"
#include "TvFileSystem.h"
#include "TvHelperProcess.h"
#include "TvInfoHelper.h"
#include "TvInfoRequest.h"

namespace tv {

namespace {

// The helper's own bounds are under the waits here (9 s under 10 s, 55 s
// under 60 s), so a hanging decoder normally shows as an empty answer in
// time, not as a time-out.
static_assert(kReadRequestBudgetMs < kPopupTimeoutMs && kReadRequestBudgetMs < kFileInfoTimeoutMs, "read bound");
static_assert(kExtensionsBudgetMs < kExtensionsTimeoutMs, "extension list bound");

}  // namespace

std::wstring HelperNotFoundText(const std::wstring& programPath) { return L"Error '" + programPath + L"' Not Found"; }

clTvHelperClient::clTvHelperClient(HMODULE module)
    : programPath_(FolderOfModule(module) + kHelperProgramName), inProcess_(module) {}

// A leftover that still cannot be deleted here is dropped along with the object.
clTvHelperClient::~clTvHelperClient() { DeleteLeftoverRequestFiles(); }

void clTvHelperClient::DeleteRequestFile(clTempFile& request) {
  if (request.Delete()) return;
  std::lock_guard<std::mutex> hold(leftoverLock_);
  leftovers_.push_back(request.Path());
}

void clTvHelperClient::DeleteLeftoverRequestFiles() {
  std::lock_guard<std::mutex> hold(leftoverLock_);
  std::vector<std::wstring> still;
  for (const std::wstring& path : leftovers_)
    if (FileExists(path) && !FileDelete(path)) still.push_back(path);
  leftovers_.swap(still);
}

clTvHelperClient::RunResult clTvHelperClient::AskHelper(const wchar_t* option, const std::wstring& audioPath,
                                                        const RequestLimits& limits, std::vector<uint8_t>& answer) {
  answer.clear();
  DeleteLeftoverRequestFiles();
  clTempFile request(kRequestFilePrefix);
  RunResult result = RunResult::NotRun;
  {
    clTvFile file;
    // The scope around the file closes it before DeleteRequestFile runs, so the delete is not
    // blocked by this process's own handle.
    if (request.Created() && file.Open(request.Path(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                                       /*showErrors=*/false, /*shared=*/true))
      result = RunOnOpenFile(file, request.Path(), option, audioPath, limits, answer);
  }  // closed before it is deleted
  DeleteRequestFile(request);
  return result;
}

clTvHelperClient::RunResult clTvHelperClient::RunOnOpenFile(clTvFile& file, const std::wstring& requestPath,
                                                            const wchar_t* option, const std::wstring& audioPath,
                                                            const RequestLimits& limits,
                                                            std::vector<uint8_t>& answer) {
  if (!audioPath.empty()) {
    const std::vector<uint8_t> bytes = PathRequestBytes(audioPath);
    // A failed write gives NotRun without starting the helper. With no audio path, as for the
    // extension list, nothing is written.
    if (!file.Write(bytes.data(), DWORD(bytes.size()), kSeekFromStart)) return RunResult::NotRun;
  }
  const DWORD start = GetTickCount();
  // A false return counts as NotRun; FinalResult later tells a missing program from one that ran
  // out of time by whether the program file exists.
  if (!RunHelperProcess(programPath_, HelperArguments(option, requestPath), true, limits.timeoutMs))
    return RunResult::NotRun;
  // Unsigned DWORD subtraction stays correct across tick-count wrap-around.
  const DWORD ran = GetTickCount() - start;
  const uint64_t size = file.Size();
  // The helper empties the request before it asks a decoder and ends itself,
  // answer still empty, when the decoder outlasts its bound. Its bound starts
  // after its own start-up, so a run that gave up always lasts longer here.
  if (size == 0) return ran >= limits.helperBoundMs ? RunResult::Abandoned : RunResult::Answered;
  // An answer over the limit is refused before anything is read.
  if (size > limits.maxAnswer) return RunResult::ReadFailed;
  answer.resize(size_t(size));
  bool failed = false;
  const DWORD read = file.Read(answer.data(), DWORD(size), kSeekFromStart, &failed);
  // A short read fails too, and the answer is cleared, so callers never see part of an answer.
  if (failed || read != size) {
    answer.clear();
    return RunResult::ReadFailed;
  }
  return RunResult::Answered;
}

bool clTvHelperClient::FinalResult(RunResult result) const {
  if (result == RunResult::Abandoned) return false;
  if (result == RunResult::NotRun) return !FileExists(programPath_);  // present: it ran out of time
  return true;
}

std::wstring clTvHelperClient::FreshPopupText(const std::wstring& path, bool& final) {
  std::vector<uint8_t> answer;
  const RunResult result =
      AskHelper(kPopupOption, path, {kPopupTimeoutMs, kReadRequestBudgetMs, kMaxPopupAnswerBytes}, answer);
  final = FinalResult(result);
  switch (result) {
    case RunResult::Abandoned:
      return kFrozenDecoderText;
    case RunResult::NotRun:
      // A missing program gives the not-found text; one that is present but did not finish gives
      // the frozen-decoder text.
      return FileExists(programPath_) ? kFrozenDecoderText : HelperNotFoundText(programPath_);
    case RunResult::ReadFailed:
      return kTipReadErrorText;
    case RunResult::Answered:
      break;
  }
  if (answer.empty()) return std::wstring();  // no decoder takes the file
  const std::wstring text = ReadPopupAnswerUtf16(answer.data(), answer.size());
  return text == path ? std::wstring(kHelperFailedText) : text;  // the request was left untouched
}

std::wstring clTvHelperClient::RequestPopupText(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  const uint64_t lastWriteTime = FileLastWriteTime(path);
  {
    std::lock_guard<std::mutex> hold(cacheLock_);
    // The empty-path check keeps the default entry from ever matching.
    if (!popup_.path.empty() && popup_.path == path && popup_.lastWriteTime == lastWriteTime && popup_.age.Current())
      return popup_.text;
  }
  bool final = true;
  std::wstring text = FreshPopupText(path, final);  // no lock while the helper runs
  std::lock_guard<std::mutex> hold(cacheLock_);
  // Two threads missing the cache for the same file both run the helper, and the one that locks
  // last leaves its entry.
  popup_ = PopupEntry{path, lastWriteTime, text, EntryAge{final, GetTickCount()}};
  return text;
}

std::shared_ptr<const FileInfo> clTvHelperClient::FreshFileInfo(const std::wstring& path, uint64_t lastWriteTime,
                                                                bool inProcess, bool& final) {
  final = true;
  auto info = std::make_shared<FileInfo>();
  info->path = path;
  info->lastWriteTime = lastWriteTime;
  // An in-process read leaves final true, so a failed read is cached as "none" until the file
  // changes.
  if (inProcess) return inProcess_.Read(path, *info) ? info : nullptr;
  std::vector<uint8_t> answer;
  const RunResult result =
      AskHelper(kFileInfoOption, path, {kFileInfoTimeoutMs, kReadRequestBudgetMs, kMaxFileInfoAnswerBytes}, answer);
  final = FinalResult(result);
  // Any result other than Answered gives null, which is cached too, provisionally when final is
  // false.
  if (result != RunResult::Answered) return nullptr;
  return ReadFileInfoAnswer(answer.data(), answer.size(), *info) ? info : nullptr;
}

std::shared_ptr<const FileInfo> clTvHelperClient::RequestFileInfo(const std::wstring& path, bool inProcess) {
  if (path.empty()) return nullptr;
  const uint64_t lastWriteTime = FileLastWriteTime(path);
  {
    std::lock_guard<std::mutex> hold(cacheLock_);
    if (fileInfo_.path == path && fileInfo_.lastWriteTime == lastWriteTime && fileInfo_.age.Current())
      return fileInfo_.info;
  }
  bool final = true;
  std::shared_ptr<const FileInfo> info = FreshFileInfo(path, lastWriteTime, inProcess, final);
  std::lock_guard<std::mutex> hold(cacheLock_);
  fileInfo_ = FileInfoEntry{path, lastWriteTime, info, EntryAge{final, GetTickCount()}};
  return info;
}

std::vector<std::wstring> clTvHelperClient::RequestDecoderExtensions() {
  std::vector<std::wstring> extensions;
  std::vector<uint8_t> answer;
  // Only an Answered run is parsed; otherwise the list stays empty.
  if (AskHelper(kExtensionsOption, std::wstring(),
                {kExtensionsTimeoutMs, kExtensionsBudgetMs, kMaxExtensionsAnswerBytes}, answer) == RunResult::Answered &&
      !ReadExtensionList(answer.data(), answer.size(), extensions))
    extensions.clear();  // a list cut short is no list
  // Appended in every case, so the list is never empty.
  extensions.push_back(kNoRecallExtension);
  return extensions;
}

void clTvHelperClient::ReleaseDecoder() { inProcess_.Release(); }

}  // namespace tv
