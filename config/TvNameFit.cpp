#include "TvNameFit.h"

#include "NFonts.h"
#include "NScreen.h"

namespace tv {
namespace {
// The list's own name font height and the room kept between name and value (96-dpi pixels).
constexpr int kNameFontHeight = 13;
constexpr int kGap = 16;
// A moved value keeps at least this much of the row.
constexpr int kValueRoom = 70;
}  // namespace

void FitValueToName(const NValueList& list, NValueRow& row, int nameColumn, int valueColumn) {
  if (!list.Window() || row.name.empty() || row.value.empty() || row.valueX) return;
  NFont font(NCreateTextFont(NWindowFontFace(GetParent(list.Window())), kNameFontHeight, row.bold));
  const int nameLeft = row.nameX & 0xFFFF ? int(row.nameX & 0xFFFF) : nameColumn;
  const int wanted = nameLeft + NTextWidth(font.Get(), row.name) + kGap;
  if (wanted <= valueColumn) return;
  RECT client = {};
  GetClientRect(list.Window(), &client);
  const int width = MulDiv(client.right, 96, NScreenDpi()) - GetSystemMetrics(SM_CXVSCROLL);
  const int limit = width - kValueRoom;
  if (limit > valueColumn) row.valueX = wanted < limit ? wanted : limit;
}

}  // namespace tv
