#include "TvRowFit.h"

#include "NDpiScale.h"
#include "NFonts.h"
#include "NScreen.h"
#include "TvRowListIo.h"

namespace tv {
namespace {

constexpr int kNameFontHeight = 13;  // the list's name font at 96 dpi
constexpr int kSmallestFont = 10;

bool ShowsValue(const NValueRow& row) {
  return (row.kind == nrkPlain || row.kind == nrkLink || row.kind == nrkText || row.kind == nrkEditDrop ||
          row.kind == nrkFixedDrop) &&
         !row.value.empty();
}

bool IsNote(const NValueRow& row) { return row.kind == nrkPlain && row.nameColour == kNoteGrey && row.value.empty(); }

// Pixels back to 96-dpi units, rounded up so that scaling gives at least `pixels`.
int Unscaled(int pixels, int dpi) { return (pixels * 96 + dpi - 1) / dpi; }

class clNameMeasure {
 public:
  explicit clNameMeasure(HWND parent) : face_(NWindowFontFace(parent)) {}
  int Width(const std::wstring& text, int height96, bool bold) {
    NFont font(NCreateTextFont(face_, NScale(height96), bold));
    return NTextWidth(font.Get(), text);
  }

 private:
  std::wstring face_;
};

// `rows` in the order the list shows them; `withIcon` tells for each whether
// its layout has an icon (the real one may be loaded only when it is added).
bool FitRows(const NValueList& list, const std::vector<NValueRow*>& rows, const std::vector<bool>& withIcon,
             int nameColumn, int valueColumn) {
  if (!list.Window() || rows.empty()) return false;
  RECT client = {};
  GetClientRect(list.Window(), &client);
  NListMetrics m;
  m.width = client.right;
  // The list shows its scroll bar once the rows do not fit its height (the
  // list box sets WS_VSCROLL while the bar is shown).
  const bool barShown = (GetWindowLongW(list.Window(), GWL_STYLE) & WS_VSCROLL) != 0;
  if (!barShown && static_cast<int>(rows.size()) * list.RowHeight() > client.bottom)
    m.width -= GetSystemMetrics(SM_CXVSCROLL);
  m.rowHeight = list.RowHeight();
  m.nameColumn = NScale(nameColumn);
  m.valueColumn = NScale(valueColumn);
  m.imageWidth = NScale(13);
  m.iconSize = NScale(16);
  m.gap = NScale(4);
  const int dpi = NScreenDpi();
  clNameMeasure measure(GetParent(list.Window()));

  bool changed = false;
  int noteFont = kNameFontHeight;
  for (size_t i = 0; i < rows.size(); ++i) {
    NValueRow& row = *rows[i];
    NValueRow scaled = row;
    scaled.nameX = NScaleNameX(scaled.nameX, dpi);
    scaled.valueX = NScaleBy(scaled.valueX, dpi);
    scaled.valueWidth = NScaleBy(scaled.valueWidth, dpi);
    scaled.iconX = NScaleBy(scaled.iconX, dpi);
    scaled.checkX = NScaleBy(scaled.checkX, dpi);
    // The layout asks only whether there is an icon.
    if (!scaled.icon && withIcon[i]) scaled.icon = reinterpret_cast<HICON__*>(1);
    if (scaled.name.empty()) continue;
    const NRowCells cells = NLayoutRow(scaled, m, false, 0);
    const bool bold = scaled.bold || scaled.kind == nrkHeading || scaled.kind == nrkTitle;
    const int height = scaled.nameFontHeight ? scaled.nameFontHeight : kNameFontHeight;
    const int need = measure.Width(scaled.name, height, bold);
    if (need <= cells.name.Width()) continue;
    if (ShowsValue(scaled)) {
      row.valueX = Unscaled(cells.name.left + need + m.gap / 2 + 1, dpi);
      changed = true;
    } else {
      int fits = height;
      while (fits > kSmallestFont && measure.Width(scaled.name, fits, bold) > cells.name.Width()) --fits;
      if (!IsNote(scaled)) {
        row.nameFontHeight = fits;
        changed = true;
      } else if (fits < noteFont) {
        noteFont = fits;
      }
    }
  }
  if (noteFont < kNameFontHeight) {
    for (NValueRow* row : rows) {
      if (IsNote(*row) && !row->name.empty()) row->nameFontHeight = noteFont;
    }
    changed = true;
  }
  return changed;
}

}  // namespace

bool FitRowsToList(const NValueList& list, std::vector<OptionRow>& rows) {
  std::vector<NValueRow*> pointers;
  std::vector<bool> withIcon;
  for (OptionRow& option : rows) {
    pointers.push_back(&option.row);
    withIcon.push_back(option.icon != OptionIcon::None);  // loaded when the row is added
  }
  return FitRows(list, pointers, withIcon, kConfigNameColumn, kConfigValueColumn);
}

bool FitRowsToList(const NValueList& list, std::vector<NValueRow>& rows, int nameColumn, int valueColumn) {
  std::vector<NValueRow*> pointers;
  std::vector<bool> withIcon;
  for (NValueRow& row : rows) {
    pointers.push_back(&row);
    withIcon.push_back(row.icon != nullptr);
  }
  return FitRows(list, pointers, withIcon, nameColumn, valueColumn);
}

}  // namespace tv
