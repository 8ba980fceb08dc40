// The "Versions" tab's rows and its "Copy Versions to Clipboard" text.
#pragma once
#include <string>
#include <vector>

namespace tv {

constexpr const wchar_t* kSupportAddress = L"http://www.kestrune.com/support/";

enum class VersionsRowKind { Title, Plain, Link };

struct VersionsRow {
  VersionsRowKind kind = VersionsRowKind::Plain;
  std::wstring name;
  std::wstring value;
};

// "Tonvera Versions", the front end with its version text, the support link.
std::vector<VersionsRow> VersionsTabRows(const std::wstring& frontEndVersion);

// Every plain row as name, CR LF, value, CR LF; title and link rows give nothing.
std::wstring VersionsClipboardText(const std::vector<VersionsRow>& rows);

}  // namespace tv
