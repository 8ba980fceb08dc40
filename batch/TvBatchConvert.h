// Convert: the collected files go into a new temporary list file, the
// window hides, the front end runs on the list until it ends, the window
// shows again and the list file is deleted.
#pragma once
#include <string>
#include <vector>

namespace tv {

// What the conversion needs of its window.
class clConvertHost {
 public:
  virtual ~clConvertHost() = default;
  virtual void HideWindow() = 0;
  virtual void ShowWindow() = 0;
  // An error box owned by the window.
  virtual void ReportError(const std::wstring& text) = 0;
};

enum class ConvertOutcome { NoFiles, NoListFile, NotStarted, Converted };

constexpr const wchar_t* kBatchCaption = L"Tonvera Batch Converter";
constexpr const wchar_t* kNoFilesText = L"No audio files selected for conversion";

// `programFolder` (with its trailing "\") holds "Tunemill.exe". A list file
// that could not be written whole starts nothing (the file is gone); a front
// end that cannot be started is reported by name.
ConvertOutcome RunBatchConversion(const std::vector<std::wstring>& files, const std::wstring& programFolder,
                                  clConvertHost& host);

}  // namespace tv
