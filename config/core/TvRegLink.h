// Registry links of the configuration lists' rows: "key path\value name",
// relative to HKEY_CURRENT_USER, with a trailing "!" for an inverted check.
// A key beginning with "_" is a marker the dialog code knows by name.
#pragma once
#include <cstdint>
#include <string>

#include "NValueRow.h"

namespace tv {

struct RegLink {
  std::wstring keyPath;    // relative to HKEY_CURRENT_USER
  std::wstring valueName;
  bool inverted = false;   // checked stores 0, unchecked 1
};

// Is the key a marker ("_Debug", "_Columns", ...) rather than a registry place?
bool IsMarkerKey(const std::wstring& key);

// Splits a link at its last "\"; false for an empty key, a marker or a key
// without a backslash.
bool ParseRegLink(const std::wstring& key, RegLink* link);

// The link of a value under `root`: root, "\", the subkey (when any), "\", the name, and "!" when inverted.
std::wstring MakeRegLink(const std::wstring& root, const std::wstring& subkey, const std::wstring& name,
                         bool inverted = false);

// What one row stores under its link.
struct StoredRowValue {
  bool isDword = false;
  uint32_t number = 0;
  std::wstring text;
};

// Check rows: 1 checked / 0 unchecked, swapped when inverted; drop lists:
// the selected index; radio rows: the group's selected position (given);
// every other row: its text, "<set>" stored as "".
StoredRowValue StoredValueOf(const NValueRow& row, bool inverted, int radioPosition = 0);

// The check state a stored DWORD gives a row of the link.
bool CheckedFromStored(uint32_t stored, bool inverted);

}  // namespace tv
