// The update check run by "Check for Updates": ask, fetch the versions file
// into a temporary file, compare it with the versions installed beside the
// program and tell the result. Runs on the calling (user interface) thread.
// The questions and messages are operations of their own so that a test can
// answer them; the updates dialog is one of them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TvUpdateExchange.h"
#include "TvUpdateVersions.h"

namespace tv {

// The installed version text of a file relative to the program's folder:
// its first line as ANSI text, "" when missing or empty.
std::wstring ReadVersionText(const std::wstring& programFolder, const std::wstring& relativePath);

// The product entries of the program folder (`programFolder` ends in "\").
std::vector<ProductEntry> InstalledProducts(const std::wstring& programFolder);

// The server the check talks to: the "UpdateServer" setting (its default
// when missing or unusable).
UpdateServerAddress UpdateServerFromSettings();

enum class UpdateCheckOutcome { Declined, ConnectionFailed, NoUpdates, Updates };

class clUpdateCheck {
 public:
  // The updates dialog's template and icons come from `resources` (the program for null).
  clUpdateCheck(HWND owner, std::wstring programFolder, HINSTANCE resources = nullptr);
  virtual ~clUpdateCheck();  // deletes the temporary file
  clUpdateCheck(const clUpdateCheck&) = delete;
  clUpdateCheck& operator=(const clUpdateCheck&) = delete;

  virtual UpdateCheckOutcome Run();

  // Opens an update's link with the shell's default verb, only when it is a
  // web address; otherwise says so and opens nothing. True when opened.
  virtual bool Install(const std::wstring& link);

  const std::vector<UpdateEntry>& Updates() const { return updates_; }
  const std::wstring& TempPath() const { return tempPath_; }
  UpdateExchangeLimits& Limits() { return limits_; }
  void SetServer(const UpdateServerAddress& server) { server_ = server; }

 protected:
  // The question and the messages (message boxes captioned "Tonvera").
  virtual bool AskToConnect();
  virtual void ShowConnectionFailed();
  virtual void ShowNoUpdates();
  virtual void ShowNotWebAddress(const std::wstring& link);
  // The updates dialog; returns when it is closed.
  virtual void ShowUpdates();
  virtual bool OpenInShell(const std::wstring& link);

  HWND owner_;
  std::wstring programFolder_;
  HINSTANCE resources_;

 private:
  bool Fetch();

  UpdateServerAddress server_;
  UpdateExchangeLimits limits_;
  std::wstring tempPath_;
  std::vector<UpdateEntry> updates_;
};

}  // namespace tv
