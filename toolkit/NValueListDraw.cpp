// Drawing of the value list's rows: each row is composed in a row-sized
// memory bitmap and copied to the screen in one step, so rows never flicker.
#include "NValueList.h"

#include "NDpiScale.h"
#include "NFonts.h"
#include "NMsImgDLL.h"
#include "NScreen.h"
#include "NValueRules.h"

namespace {

// These colours are fixed; only the plain row background and the empty-item fill follow the system
// window colour.
const COLORREF kDisabledText = RGB(192, 192, 192);
const COLORREF kLinkText = RGB(0, 0, 255);
const COLORREF kSelectedBack = RGB(204, 228, 247);
const COLORREF kHeadingBack = RGB(234, 238, 244);
const COLORREF kHeadingRule = RGB(170, 184, 204);
const COLORREF kTitleLeft = RGB(176, 200, 232);
const COLORREF kTitleRule = RGB(96, 128, 176);
const COLORREF kLabelText = RGB(48, 48, 96);

// Fills the rectangle with an opaque text call that has no text, so no brush has to be created or
// freed; it leaves the DC's background colour set to the given colour.
void FillColour(HDC dc, const RECT& rect, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Fills a rule one pixel high, from left up to but not including right, at row y.
void HorizontalRule(HDC dc, int left, int right, int y, COLORREF colour)
{
    const RECT r = {left, y, right, y + 1};
    FillColour(dc, r, colour);
}

// Text is centred vertically in the band from 0 to height and kept to one line. Ampersands are
// drawn as they stand, and text that is too long ends in an ellipsis. Empty text or an empty span
// draws nothing.
void DrawTextIn(HDC dc, const std::wstring& text, int left, int right, int height, COLORREF colour)
{
    if (text.empty() || right <= left) return;
    RECT r = {left, 0, right, height};
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

HDC NValueList::RowBuffer::Prepare(HDC compatible, int width, int height)
{
    // The buffer is reused whenever it is at least as large as asked for. For example, a 300×21
    // buffer serves a 200×21 row, and only its top-left part is drawn and copied. A larger request
    // rebuilds the buffer.
    if (m_dc && width <= m_width && height <= m_height) return m_dc;
    Reset();
    m_memory = std::make_unique<NMemoryDC>(compatible);
    m_dc = m_memory->Get();
    // On any failure the buffer is left empty and null is returned, which makes DrawRow skip the
    // row.
    if (!m_dc) {
        Reset();
        return nullptr;
    }
    m_bitmap.Reset(CreateCompatibleBitmap(compatible, width, height));
    if (!m_bitmap) {
        Reset();
        return nullptr;
    }
    // The DC's original bitmap is kept so Reset can select it back before the bitmap is released.
    m_oldBitmap = SelectObject(m_dc, m_bitmap.Get());
    m_width = width;
    m_height = height;
    return m_dc;
}

void NValueList::RowBuffer::Reset()
{
    // The original bitmap is selected back first, so the row bitmap is no longer in the DC when
    // the DC and then the bitmap are released.
    if (m_dc && m_oldBitmap) SelectObject(m_dc, m_oldBitmap);
    m_memory.reset();
    m_dc = nullptr;
    m_oldBitmap = nullptr;
    m_bitmap.Reset();
    m_width = m_height = 0;
}

int NValueList::ImageWidth(int kind) const
{
    // Radio rows measure the radio set and every other kind measures the check set, always by the
    // unchecked image. Without that image the width falls back to 13 scaled pixels.
    const NBitmap& image = m_images[kind == nrkRadio ? 1 : 0][kImageUnchecked];
    BITMAP info = {};
    if (image && GetObjectW(image.Get(), sizeof info, &info)) return info.bmWidth;
    return NScale(13);
}

NListMetrics NValueList::Metrics() const
{
    NListMetrics m;
    RECT client = {};
    // Without a list window the width and height stay 0.
    if (Handle()) GetClientRect(Handle(), &client);
    m.width = client.right;
    m.height = client.bottom;
    m.rowHeight = m_rowHeight;
    m.nameColumn = m_nameColumn;
    m.valueColumn = m_valueColumn;
    m.imageWidth = ImageWidth(nrkCheck);
    m.iconSize = NScale(16);
    m.editHeight = NScale(21);
    // The edit height is capped at the row height plus 4 scaled pixels. At 100% with a 15-pixel
    // row, for example, the editor is 19 pixels high instead of 21.
    if (m.editHeight > m_rowHeight + NScale(4)) m.editHeight = m_rowHeight + NScale(4);
    m.gap = NScale(4);
    return m;
}

HFONT NValueList::Font(int height, bool bold, bool underline)
{
    // The cache key packs the height above two flag bits: bold is 2 and underline is 1. A bold
    // 13-pixel font without underline gets 13×4+2 = 54. Each combination is created once and then
    // owned by m_fonts.
    const long long key = (static_cast<long long>(height) << 2) | (bold ? 2 : 0) | (underline ? 1 : 0);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second.Get();
    NFont font(NCreateTextFont(m_face, height, bold, false, underline));
    const HFONT handle = font.Get();
    m_fonts.emplace(key, std::move(font));
    return handle;
}

HFONT NValueList::ButtonFont()
{
    // Created on first use with an empty face name and a scaled height of 12, and kept afterwards.
    if (!m_buttonFont) m_buttonFont.Reset(NCreateTextFont(std::wstring(), NScale(12), false));
    return m_buttonFont.Get();
}

int NValueList::ButtonLabelWidth(HDC dc, const NValueRow& row)
{
    if (row.buttonText.empty()) return 0;
    // This is the same bracketed text DrawRow draws, measured in the value font.
    const std::wstring label = L"[ " + row.buttonText + L" ]";
    NSelect select(dc, ValueFont());
    SIZE size = {};
    GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
    return size.cx;
}

NRowCells NValueList::RowCells(int row) const
{
    // A row index out of range yields empty cells.
    if (!Row(row)) return NRowCells();
    int labelWidth = 0;
    // The current row gets no label width, matching DrawRow, and the label is measured on the list
    // window's DC. The const_cast is needed because measuring may create and cache a font.
    if (!m_rows[row].buttonText.empty() && row != m_current) {
        NWindowDC screen(Handle());
        labelWidth = const_cast<NValueList*>(this)->ButtonLabelWidth(screen.Get(), m_rows[row]);
    }
    return NLayoutRow(m_rows[row], Metrics(), row == m_current, labelWidth);
}

void NValueList::DrawRowBackground(HDC dc, const NValueRow& row, const RECT& rect, bool selected)
{
    // Titles get a gradient with a rule along the bottom pixel row, starting at the x packed into
    // the name x. Headings get a flat fill and a full-width rule. Every other kind is filled with
    // the selection or window colour.
    if (row.kind == nrkTitle) {
        NMsImgDLL::Shared().HorizontalGradient(dc, rect, kTitleLeft, GetSysColor(COLOR_WINDOW));
        // The upper bits of a title's name x say where its rule starts (unscaled).
        HorizontalRule(dc, NNameXHint(row.nameX), rect.right, rect.bottom - 1, kTitleRule);
    } else if (row.kind == nrkHeading) {
        FillColour(dc, rect, kHeadingBack);
        HorizontalRule(dc, rect.left, rect.right, rect.bottom - 1, kHeadingRule);
    } else {
        FillColour(dc, rect, selected ? kSelectedBack : GetSysColor(COLOR_WINDOW));
    }
}

void NValueList::DrawCheckImage(HDC dc, const NValueRow& row, int left, int rowHeight)
{
    const int kind = row.kind == nrkRadio ? 1 : 0;
    const bool checked = NRowIsChecked(row);
    int index = checked ? kImageChecked : kImageUnchecked;
    // Adding 2 moves from checked or unchecked to its disabled form, following the enum order.
    // This happens only when that image was given; otherwise disabled rows use the enabled image.
    if (row.disabled && m_images[kind][index + 2]) index += 2;
    const NBitmap& image = m_images[kind][index];
    BITMAP info = {};
    if (image && GetObjectW(image.Get(), sizeof info, &info)) {
        NMemoryDC sourceDC(dc);
        const HDC source = sourceDC.Get();
        if (!source) return;
        NSelect select(source, image.Get());
        // The image is centred vertically: a 13-pixel image in a 21-pixel row gets top 4.
        const int top = (rowHeight - info.bmHeight) / 2;
        // The image's top-left pixel is taken as its transparent colour.
        const COLORREF key = GetPixel(source, 0, 0);
        if (!NMsImgDLL::Shared().TransparentBlt(dc, left, top, info.bmWidth, info.bmHeight, source, 0, 0,
                                                info.bmWidth, info.bmHeight, key))
            BitBlt(dc, left, top, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        return;
    }
    // Without an image, a scaled 13-pixel system check box or radio frame is drawn instead.
    const int size = NScale(13);
    const int top = (rowHeight - size) / 2;
    RECT box = {left, top, left + size, top + size};
    UINT state = (kind ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (checked ? DFCS_CHECKED : 0);
    if (row.disabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
}

void NValueList::DrawRow(const DRAWITEMSTRUCT& draw)
{
    const RECT item = draw.rcItem;
    const int width = item.right - item.left, height = item.bottom - item.top;
    if (width <= 0 || height <= 0) return;
    const int index = static_cast<int>(draw.itemID);
    // Item IDs outside the rows are filled with the window colour and not buffered.
    if (!Row(index)) {
        FillRect(draw.hDC, &item, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    // The row is composed at 0,0 in the buffer and copied to its item position at the end.
    HDC dc = m_buffer.Prepare(draw.hDC, width, height);
    if (!dc) return;
    const NValueRow& row = m_rows[index];
    const bool selected = index == m_current;
    const RECT all = {0, 0, width, height};
    DrawRowBackground(dc, row, all, selected);
    // Text is drawn transparently so it keeps the background just painted.
    SetBkMode(dc, TRANSPARENT);

    NListMetrics metrics = Metrics();
    // Layout uses the item width rather than the client width.
    metrics.width = width;
    const int labelWidth = selected ? 0 : ButtonLabelWidth(dc, row);
    const NRowCells cells = NLayoutRow(row, metrics, selected, labelWidth);

    if (NRowIsCheckable(row)) DrawCheckImage(dc, row, cells.image.left, height);
    if (row.icon && cells.icon.Width() > 0)
        DrawIconEx(dc, cells.icon.left, (height - metrics.iconSize) / 2, reinterpret_cast<HICON>(row.icon),
                   metrics.iconSize, metrics.iconSize, 0, nullptr, DI_NORMAL);

    const bool heading = row.kind == nrkHeading || row.kind == nrkTitle;
    // A row's own name height overrides the list default and is clamped to the row height.
    int nameHeight = row.nameFontHeight ? row.nameFontHeight : m_nameHeight;
    if (nameHeight > height) nameHeight = height;
    {
        // Headings and titles are always drawn bold.
        NSelect font(dc, Font(nameHeight, row.bold || heading, row.underline));
        DrawTextIn(dc, row.name, cells.name.left, cells.name.right, height,
                   row.disabled ? kDisabledText : row.nameColour);
    }
    if (cells.value.Width() > 0 && !row.value.empty()) {
        const bool link = row.kind == nrkLink;
        NSelect font(dc, Font(m_valueHeight, false, link));
        const COLORREF colour = row.disabled ? kDisabledText : link ? kLinkText : row.valueColour;
        // Only the value's first line is drawn. Link values are underlined and blue unless the row
        // is disabled.
        DrawTextIn(dc, NValueFirstLine(row.value), cells.value.left, cells.value.right, height, colour);
    }
    if (cells.buttonLabel.Width() > 0) {
        NSelect font(dc, ValueFont());
        DrawTextIn(dc, L"[ " + row.buttonText + L" ]", cells.buttonLabel.left, cells.buttonLabel.right + 1, height,
                   row.disabled ? kDisabledText : kLabelText);
    }
    // The finished row reaches the screen in a single copy.
    BitBlt(draw.hDC, item.left, item.top, width, height, dc, 0, 0, SRCCOPY);
}
