/*
 * Converts between a row's registry link text and its parts, and between a row's shown state and
 * the DWORD or text it stores. StoredValueOf and CheckedFromStored apply the same inversion in
 * opposite directions, so a check row written and read back keeps its state.
 */
#include "TvRegLink.h"

#include "NValueRules.h"

namespace tv {

bool IsMarkerKey(const std::wstring& key) { return !key.empty() && key[0] == L'_'; }

bool ParseRegLink(const std::wstring& key, RegLink* link) {
  // Marker keys such as "_Debug" never name a registry place.
  if (key.empty() || IsMarkerKey(key)) return false;
  const size_t slash = key.rfind(L'\\');
  if (slash == std::wstring::npos) return false;
  RegLink parsed;
  parsed.keyPath = key.substr(0, slash);
  parsed.valueName = key.substr(slash + 1);
  // Example: "Root\Sub\Name!" gives key path "Root\Sub", value name "Name" and inverted.
  if (!parsed.valueName.empty() && parsed.valueName.back() == L'!') {
    parsed.valueName.pop_back();
    parsed.inverted = true;
  }
  // A null link makes this a validity test only.
  if (link) *link = parsed;
  return true;
}

std::wstring MakeRegLink(const std::wstring& root, const std::wstring& subkey, const std::wstring& name,
                         bool inverted) {
  std::wstring link = root;
  // An empty subkey adds no extra separator: root "R" and name "N" give "R\N".
  if (!subkey.empty()) link += L"\\" + subkey;
  link += L"\\" + name;
  if (inverted) link += L'!';
  return link;
}

StoredRowValue StoredValueOf(const NValueRow& row, bool inverted, int radioPosition) {
  StoredRowValue stored;
  switch (row.kind) {
    case nrkCheck: {
      const bool checked = NRowIsChecked(row);
      stored.isDword = true;
      // Checked and inverted stores 0; unchecked and inverted stores 1.
      stored.number = (checked != inverted) ? 1 : 0;
      break;
    }
    case nrkRadio:
      stored.isDword = true;
      stored.number = static_cast<uint32_t>(radioPosition);
      break;
    case nrkFixedDrop:
      stored.isDword = true;
      stored.number = static_cast<uint32_t>(NDropListIndex(row));
      break;
    default:
      stored.text = row.value == L"<set>" ? std::wstring() : row.value;
      break;
  }
  return stored;
}

// Stored 0 with inverted gives checked; stored 5 with inverted gives unchecked.
bool CheckedFromStored(uint32_t stored, bool inverted) { return (stored != 0) != inverted; }

}  // namespace tv
