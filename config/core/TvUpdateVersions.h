// The update check's comparison: the versions file's records, the installed
// product entries, the update entries and the updates dialog's rows, and
// which links may be opened at all.
#pragma once
#include <string>
#include <vector>

namespace tv {

constexpr const wchar_t* kFrontEndProductName = L"Tonvera Tunemill";
constexpr const wchar_t* kUpdateSiteName = L"www.kestrune.com";
constexpr const wchar_t* kNoUpdatesText = L"All latest programs and codecs are installed.";

// "Connect to <site> and check for updates?" and the one failure message.
std::wstring UpdateQuestionText();
std::wstring UpdateConnectionFailedText();

// One record: name, newest version, link.
struct VersionRecord {
  std::wstring name;
  std::wstring version;
  std::wstring link;
};
// Records of three lines; a last record with fewer lines is ignored.
std::vector<VersionRecord> ParseVersionsFile(const std::wstring& text);

enum class ProductKind { Program, Codec };

struct ProductEntry {
  std::wstring name;
  std::wstring version;
  ProductKind kind = ProductKind::Program;
};

struct InstalledEncoder {
  std::wstring path;     // library path
  std::wstring version;  // its version text, empty when its file is missing
};

// The front end (when its version is known), then the encoders with a
// version, sorted by file name (A-Z folded), named by their file stem.
std::vector<ProductEntry> BuildProductEntries(const std::wstring& frontEndVersion,
                                              std::vector<InstalledEncoder> encoders);

struct UpdateEntry {
  std::wstring name;
  ProductKind kind = ProductKind::Program;
  std::wstring newVersion;
  std::wstring link;
};

// Per record in order, every product of the same name whose version differs
// (both compared A-Z folded).
std::vector<UpdateEntry> FindUpdates(const std::vector<ProductEntry>& products,
                                     const std::vector<VersionRecord>& records);

enum class UpdateRowKind { Title, Category, Empty, Update };

struct UpdateRow {
  UpdateRowKind kind = UpdateRowKind::Empty;
  std::wstring name;
  std::wstring value;  // "Update to: " + new version
  std::wstring link;   // the "Install" button's link
};

// "Updates Available", then "Program Updates" and "Codec Updates" (an empty
// row between them when both are shown) before their first entries.
std::vector<UpdateRow> BuildUpdateRows(const std::vector<UpdateEntry>& updates);

// The links come from an unauthenticated plain-HTTP response: only an
// absolute http:// or https:// address with a host is opened; anything else
// (a local program, "file:", a network share) is refused.
bool IsWebAddress(const std::wstring& link);
std::wstring NotWebAddressText(const std::wstring& link);

}  // namespace tv
