#include "TvBatchConvert.h"

#include "TvFileSystem.h"
#include "TvListFile.h"
#include "TvListFileIo.h"
#include "TvProcess.h"

namespace tv {

ConvertOutcome RunBatchConversion(const std::vector<std::wstring>& files, const std::wstring& programFolder,
                                  clConvertHost& host) {
  if (files.empty()) {
    host.ReportError(kNoFilesText);
    return ConvertOutcome::NoFiles;
  }
  // With the file object's Retry/Cancel boxes; after Cancel the half-written
  // file is already deleted and nothing may start on it.
  const std::wstring listPath = MakeListFile(files, L"TMP", true);
  if (listPath.empty()) return ConvertOutcome::NoListFile;

  const std::wstring program = programFolder + kFrontEndProgram;
  const std::wstring arguments = std::wstring(kFrontEndListOption) + L"=\"" + listPath + L"\"";
  host.HideWindow();
  // Waits without a limit: the list file must outlive the front end's reading.
  const bool ran = StartProcess(program, arguments, true, 0, false, 0);
  host.ShowWindow();
  FileDelete(listPath);
  if (!ran) {
    host.ReportError(L"Unable to start '" + program + L"'");
    return ConvertOutcome::NotStarted;
  }
  return ConvertOutcome::Converted;
}

}  // namespace tv
