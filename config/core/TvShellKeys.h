// The keys and texts the shell install writes and removes. Paths are relative
// to the classes root unless said otherwise.
#pragma once
#include <string>

namespace tv {

// The approval of the 32-bit shell object (under HKEY_LOCAL_MACHINE, or
// HKEY_CURRENT_USER for a per-user install); value name = its class id.
constexpr const wchar_t* kApprovedKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
constexpr const wchar_t* kApprovedName = L"Tonvera Tunemill";
constexpr const wchar_t* kNeedAdminText = L"Tonvera needs administrator access rights to install Windows Shell components";
constexpr const wchar_t* kNeedAdminCaption = L"Tonvera";

// The class given to an extension that has none.
constexpr const wchar_t* kConvertClass = L"TVXConvert";

constexpr const wchar_t* kContextMenuHandlers = L"\\shellex\\ContextMenuHandlers";
constexpr const wchar_t* kContextMenuHandlerName = L"TvxShell";
constexpr const wchar_t* kPropertySheetHandlers = L"\\shellex\\PropertySheetHandlers";
constexpr const wchar_t* kPropertySheetHandlerName = L"TvxPropDetails";
// IQueryInfo's interface id names the info tip handler key.
constexpr const wchar_t* kInfoTipKeySuffix = L"\\ShellEx\\{00021500-0000-0000-C000-000000000046}";
// Beside our info tip handler: the handler of another program it replaced,
// put back when ours goes.
constexpr const wchar_t* kReplacedInfoTipValue = L"TonveraReplacedInfoTip";

constexpr const wchar_t* kFolderShellKey = L"Folder\\shell";
constexpr const wchar_t* kFolderVerb = L"Tonvera Batch Convert";
constexpr const wchar_t* kBatchProgram = L"TVXFileSelector.exe";
constexpr const wchar_t* kAudioCdShellKey = L"AudioCD\\shell";
constexpr const wchar_t* kAudioCdVerb = L"Rip with Tonvera";
constexpr const wchar_t* kRipperProgram = L"Discpull.exe";

// "SystemFileAssociations\<extension>".
std::wstring SystemAssociationKey(const std::wstring& extension);
// The handler key under a class K (the part before "\shellex\...").
std::wstring ContextMenuHandlerKey(const std::wstring& classKey);
std::wstring PropertySheetHandlerKey(const std::wstring& classKey);
std::wstring InfoTipKey(const std::wstring& key);
// The key of a verb's command: "<shell key>\<verb>\command".
std::wstring VerbCommandKey(const std::wstring& shellKey, const std::wstring& verb);
// A quote, the program folder (with its trailing backslash, added when
// missing) and the program file, a quote, then " %1".
std::wstring VerbCommandText(const std::wstring& programFolder, const std::wstring& programFile);

}  // namespace tv
