/*
 * Runs the update check on the calling thread. Run asks first, creates a temporary file, lets
 * Fetch fill it with the versions file, reads it back and compares it with the versions found
 * beside the program. It then shows one message or the updates dialog. The dialog's Install
 * buttons call back into Install, which opens only web addresses. tempPath_ holds the temporary
 * file from Run until the destructor deletes it.
 */
#include "TvUpdateCheck.h"

#include <shellapi.h>

#include <cstdint>

#include "TvCodePage.h"
#include "TvCodecRows.h"
#include "TvFile.h"
#include "TvFolder.h"
#include "TvPluginApi.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "TvSmallTextFile.h"
#include "TvTempFile.h"
#include "UpdateCheck.h"

namespace tv {
namespace {

constexpr const wchar_t* kCaption = L"Tonvera";
// A version text file holds one short line; more than this is not one.
constexpr size_t kMaxVersionFileBytes = 1 << 16;

}  // namespace

std::wstring ReadVersionText(const std::wstring& programFolder, const std::wstring& relativePath) {
  return FirstLine(ReadSmallAnsiFile(programFolder + relativePath, kMaxVersionFileBytes));
}

std::vector<ProductEntry> InstalledProducts(const std::wstring& programFolder) {
  std::vector<InstalledEncoder> encoders;
  // Each encoder library found in the encoder folder takes its version from
  // Versions\Compression\<stem>.txt, so a library x.dll is looked up as
  // Versions\Compression\x.txt.
  clFolderEnum entries(programFolder + TV_ENCODER_FOLDER L"\\", L"*.dll", true);
  while (entries.Next())
    encoders.push_back({entries.FullPath(), ReadVersionText(programFolder, std::wstring(L"Versions\\Compression\\") +
                                                                               CodecStem(entries.FullPath()) + L".txt")});
  return BuildProductEntries(ReadVersionText(programFolder, kFrontEndVersionFile), std::move(encoders));
}

UpdateServerAddress UpdateServerFromSettings() {
  UpdateServerAddress address;
  std::wstring text = ReadSettingText(setting::UpdateServer);
  // An empty setting, or one ParseUpdateServer rejects, falls back to parsing the setting's
  // default text into the same address.
  if (text.empty() || !ParseUpdateServer(WideToAnsi(text), address))
    ParseUpdateServer(WideToAnsi(setting::UpdateServer.textWhenMissing), address);
  return address;
}

clUpdateCheck::clUpdateCheck(HWND owner, std::wstring programFolder, HINSTANCE resources)
    : owner_(owner),
      programFolder_(std::move(programFolder)),
      resources_(resources ? resources : GetModuleHandleW(nullptr)),
      server_(UpdateServerFromSettings()) {}

clUpdateCheck::~clUpdateCheck() {
  // The path is empty when no temporary file was created, so nothing is deleted then.
  if (!tempPath_.empty()) DeleteFileW(tempPath_.c_str());
}

UpdateCheckOutcome clUpdateCheck::Run() {
  if (!AskToConnect()) return UpdateCheckOutcome::Declined;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  bool created = false;
  tempPath_ = MakeTempFile(L"TMP", L"", &created);
  // Clearing the path when no file was created keeps the destructor from deleting a file this run
  // does not own, and makes the next line skip Fetch.
  if (!created) tempPath_.clear();
  const bool fetched = created && Fetch();
  // The arrow cursor comes back before any message box is shown, whatever the fetch gave.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!fetched) {
    ShowConnectionFailed();
    return UpdateCheckOutcome::ConnectionFailed;
  }
  // The file is read back as written: ANSI text, without limit beyond the response's own.
  updates_ = FindUpdates(InstalledProducts(programFolder_),
                         ParseVersionsFile(ReadSmallAnsiFile(tempPath_, clReceiveBuffer::kDefaultLimit)));
  if (updates_.empty()) {
    ShowNoUpdates();
    return UpdateCheckOutcome::NoUpdates;
  }
  ShowUpdates();
  return UpdateCheckOutcome::Updates;
}

// True when the temporary file holds a non-empty body of a 200 response.
bool clUpdateCheck::Fetch() {
  std::string body;
  // A failed exchange, a status other than 200 or an empty body all count as a failed fetch, so an
  // empty versions file is reported as a connection failure rather than as no updates.
  if (!FetchVersionsFile(server_, body, nullptr, limits_) || body.empty()) return false;
  clTvFile file;
  // The body goes into the file Run created, and Run reads it back from there.
  return file.Create(tempPath_, false) && file.Write(body.data(), DWORD(body.size()));
}

bool clUpdateCheck::Install(const std::wstring& link) {
  if (!IsWebAddress(link)) {
    ShowNotWebAddress(link);
    return false;
  }
  return OpenInShell(link);
}

bool clUpdateCheck::AskToConnect() {
  return MessageBoxW(owner_, UpdateQuestionText().c_str(), kCaption, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void clUpdateCheck::ShowConnectionFailed() {
  MessageBoxW(owner_, UpdateConnectionFailedText().c_str(), kCaption, MB_ICONERROR | MB_OK);
}

void clUpdateCheck::ShowNoUpdates() {
  MessageBoxW(owner_, kNoUpdatesText, kCaption, MB_ICONINFORMATION | MB_OK);
}

void clUpdateCheck::ShowNotWebAddress(const std::wstring& link) {
  MessageBoxW(owner_, NotWebAddressText(link).c_str(), kCaption, MB_ICONWARNING | MB_OK);
}

void clUpdateCheck::ShowUpdates() {
  // The dialog drops the callback's result, so the dialog stays open after each Install press
  // whether or not the link was opened.
  UpdateCheck dialog(resources_, updates_, [this](const std::wstring& link) { Install(link); });
  dialog.Run(owner_);
}

bool clUpdateCheck::OpenInShell(const std::wstring& link) {
  // ShellExecuteW signals success with a value above 32; values of 32 or below are error codes.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(owner_, nullptr, link.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace tv
