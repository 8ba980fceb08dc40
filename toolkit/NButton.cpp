/*
 * An owner-drawn picture button that takes its looks from a horizontal strip of frames. Create
 * copies the strip, makes a BUTTON child the size of one frame, attaches to it so that MessageHook
 * sees its messages, and adds it to an NButtonGroup, which is told which button the pointer is
 * over. MessageHook turns mouse and Space/Enter input into the pressed, hovered and focus state
 * and calls Click when a press is released. Draw picks a frame from that state and composes it
 * over a saved background. Destroy undoes Create and runs before every Create and in the
 * destructor.
 */
#include "NButton.h"

#include <windowsx.h>
#include <commctrl.h>

#include "NButtonGroup.h"
#include "NCommonControls.h"
#include "NMsImgDLL.h"

NButton::NButton() = default;

NButton::~NButton() { Destroy(); }

// Fails on a null parent, a null bitmap or a bitmap whose size cannot be read. The frame width is
// the strip width divided by FrameCount: a 120-pixel strip with hover and pressed frames gives 3
// frames of 40. With nbsSecondLook the strip has two rows and each frame is half the height. Every
// failure path frees what was made so far.
bool NButton::Create(NButtonGroup& group, HWND parent, int id, int x, int y, HBITMAP frames, int style)
{
    // Destroy first, so a second Create leaves no earlier window, tooltip or group entry behind.
    Destroy();
    BITMAP info = {};
    if (!parent || !frames || !GetObjectW(frames, sizeof info, &info)) return false;
    m_style = style;
    // CopyImage makes a new bitmap at the same size, owned by m_frames. The caller keeps ownership
    // of frames.
    m_frames.Reset(static_cast<HBITMAP>(CopyImage(frames, IMAGE_BITMAP, 0, 0, 0)));
    if (!m_frames) return false;
    // Integer division drops leftover columns. A 121-pixel strip with 3 frames still gives frames
    // 40 wide.
    m_frameWidth = info.bmWidth / FrameCount();
    m_frameHeight = (m_style & nbsSecondLook) ? info.bmHeight / 2 : info.bmHeight;
    HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x, y, m_frameWidth,
                                  m_frameHeight, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (!button) {
        m_frames.Reset();
        return false;
    }
    // If Attach fails, nothing else holds the new window, so it is destroyed here.
    if (!Attach(button)) {
        DestroyWindow(button);
        m_frames.Reset();
        return false;
    }
    // The group is joined last, so a failed Create never leaves the button in a group.
    m_group = &group;
    group.Add(this);
    return true;
}

bool NButton::CreateFromResource(NButtonGroup& group, HWND parent, int id, int x, int y, HINSTANCE instance,
                                 LPCWSTR resource, int style)
{
    // The loaded bitmap is freed when frames goes out of scope. That is fine because Create works
    // on its own copy.
    NBitmap frames(static_cast<HBITMAP>(LoadImageW(instance, resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return frames && Create(group, parent, id, x, y, frames.Get(), style);
}

// Leaves the group first, so the group no longer refers to this button. The handle is read before
// Detach so the window can still be destroyed afterwards. IsWindow covers a button that has
// already been destroyed together with its parent.
void NButton::Destroy()
{
    if (m_group) m_group->Remove(this);
    m_group = nullptr;
    if (m_toolTip) DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
    const HWND button = Handle();
    Detach();
    if (button && IsWindow(button)) DestroyWindow(button);
    m_frames.Reset();
    m_background.Reset();
    m_hovered = m_pressed = false;
    m_pressedByKey = 0;
}

// One normal frame plus one for each optional frame flag that is set: hover and disabled give 3.
int NButton::FrameCount() const
{
    int count = 1;
    for (int flag : {nbsHoverFrame, nbsPressedFrame, nbsDisabledFrame, nbsCheckedFrame})
        if (m_style & flag) ++count;
    return count;
}

// Counts only the flags that are present, in the fixed order hover, pressed, disabled, checked.
// With pressed and checked set, pressed is frame 1, checked is frame 2, and hover gives -1.
int NButton::FramePosition(int styleFlag) const
{
    if (!(m_style & styleFlag)) return -1;
    int position = 1;
    for (int flag : {nbsHoverFrame, nbsPressedFrame, nbsDisabledFrame, nbsCheckedFrame}) {
        if (flag == styleFlag) return position;
        if (m_style & flag) ++position;
    }
    return -1;
}

// Priority order is disabled, then pressed, then checked, then hover, then the normal frame 0. A
// look whose frame is missing falls through to the next one. A mouse press shows as pressed only
// while the pointer is over the button, so dragging off shows the unpressed look.
int NButton::CurrentFrame() const
{
    const HWND button = Handle();
    int frame = -1;
    if (button && !IsWindowEnabled(button)) frame = FramePosition(nbsDisabledFrame);
    if (frame < 0 && m_pressed && (m_hovered || m_pressedByKey)) frame = FramePosition(nbsPressedFrame);
    if (frame < 0 && m_checked) frame = FramePosition(nbsCheckedFrame);
    if (frame < 0 && m_hovered) frame = FramePosition(nbsHoverFrame);
    return frame < 0 ? 0 : frame;
}

// The tooltip is created once, owned by the button, and reused. The tool is identified by the
// button handle. TTF_SUBCLASS lets the tooltip watch the button's mouse messages itself. Deleting
// before adding makes a repeated call replace the text instead of adding a second tool. The
// 300-pixel maximum width makes long text wrap. The info icon is shown only when there is a title.
void NButton::SetToolTip(const std::wstring& title, const std::wstring& description)
{
    const HWND button = Handle();
    if (!button) return;
    NInitCommonControls();
    if (!m_toolTip)
        m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, button, nullptr,
                                    nullptr, nullptr);
    if (!m_toolTip) return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(button);
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    std::wstring text = description;
    // lpszText is not const, so the text is passed through a local copy.
    tool.lpszText = &text[0];
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, 300);
    SendMessageW(m_toolTip, TTM_SETTITLEW, title.empty() ? TTI_NONE : TTI_INFO,
                 reinterpret_cast<LPARAM>(title.c_str()));
}

// Copies the part of the owner's bitmap that lies under the button, using its position in the
// parent's client area, so Draw can show it through transparent frame pixels. The copy is taken
// only now, so it is not updated if the button moves later. A null bitmap clears it, and Draw then
// fills with the button face colour.
void NButton::SetBackground(HBITMAP ownerBackground)
{
    const HWND button = Handle();
    m_background.Reset();
    if (!button || !ownerBackground) return;
    RECT r = {};
    GetWindowRect(button, &r);
    // Mapping two points converts the whole RECT from screen coordinates to the parent's client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&r), 2);
    NWindowDC screen(nullptr);
    m_background.Reset(CreateCompatibleBitmap(screen.Get(), m_frameWidth, m_frameHeight));
    if (!m_background) return;
    NMemoryDC source(screen.Get()), target(screen.Get());
    NSelect selectSource(source.Get(), ownerBackground);
    NSelect selectTarget(target.Get(), m_background.Get());
    BitBlt(target.Get(), 0, 0, m_frameWidth, m_frameHeight, source.Get(), r.left, r.top, SRCCOPY);
    InvalidateRect(button, nullptr, FALSE);
}

void NButton::SetChecked(bool checked)
{
    // An unchanged value causes no repaint. The state is kept even without a window, and Draw uses
    // it later.
    if (m_checked == checked) return;
    m_checked = checked;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void NButton::SetSecondLook(bool second)
{
    if (m_secondLook == second) return;
    m_secondLook = second;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void NButton::Enable(bool enabled)
{
    if (!Handle()) return;
    // The repaint lets CurrentFrame pick the disabled frame.
    EnableWindow(Handle(), enabled);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void NButton::SetHovered(bool hovered)
{
    if (m_hovered == hovered) return;
    m_hovered = hovered;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

// Composes into an off-screen bitmap and copies it out with one BitBlt. The source x is the frame
// index times the frame width: frame 2 of a 40-pixel strip starts at 80. The second row is used
// only when both the state and the style ask for it. The top-left pixel of the strip is the
// transparent colour. If TransparentBlt fails, the frame is copied opaque instead.
void NButton::Draw(HDC dc)
{
    if (!m_frames || m_frameWidth <= 0 || m_frameHeight <= 0) return;
    NMemoryDC compose(dc);
    NBitmap canvas(CreateCompatibleBitmap(dc, m_frameWidth, m_frameHeight));
    if (!compose.Get() || !canvas) return;
    NSelect selectCanvas(compose.Get(), canvas.Get());
    if (m_background) {
        NMemoryDC background(dc);
        NSelect select(background.Get(), m_background.Get());
        BitBlt(compose.Get(), 0, 0, m_frameWidth, m_frameHeight, background.Get(), 0, 0, SRCCOPY);
    } else {
        RECT all = {0, 0, m_frameWidth, m_frameHeight};
        FillRect(compose.Get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    NMemoryDC frames(dc);
    NSelect selectFrames(frames.Get(), m_frames.Get());
    const int sx = CurrentFrame() * m_frameWidth;
    const int sy = (m_secondLook && (m_style & nbsSecondLook)) ? m_frameHeight : 0;
    const COLORREF key = GetPixel(frames.Get(), 0, 0);
    if (!NMsImgDLL::Shared().TransparentBlt(compose.Get(), 0, 0, m_frameWidth, m_frameHeight, frames.Get(), sx, sy,
                                            m_frameWidth, m_frameHeight, key))
        BitBlt(compose.Get(), 0, 0, m_frameWidth, m_frameHeight, frames.Get(), sx, sy, SRCCOPY);
    const HWND button = Handle();
    // The focus rectangle is inset by one pixel and is left out when the window's UI state hides
    // focus cues.
    if (button && GetFocus() == button && !(SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        RECT focus = {1, 1, m_frameWidth - 1, m_frameHeight - 1};
        DrawFocusRect(compose.Get(), &focus);
    }
    BitBlt(dc, 0, 0, m_frameWidth, m_frameHeight, compose.Get(), 0, 0, SRCCOPY);
}

LRESULT NButton::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    // The group is told which button the pointer is over. A point outside the client area passes
    // nullptr. While the button holds the capture, moves outside still arrive, so the hover clears
    // during a drag.
    case WM_MOUSEMOVE: {
        RECT client = {};
        GetClientRect(window, &client);
        const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_group) m_group->SetHovered(PtInRect(&client, p) ? this : nullptr);
        handled = true;
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        // Double-clicks count as presses, so quick repeated clicks each register. Capture makes
        // sure the release arrives even outside the button. On a disabled button these messages
        // are still swallowed.
        if (IsWindowEnabled(window)) {
            m_pressed = true;
            m_pressedWith = (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) ? 1 : 0;
            SetCapture(window);
            if (m_group) m_group->SetHovered(this);
            InvalidateRect(window, nullptr, FALSE);
        }
        handled = true;
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const int which = message == WM_RBUTTONUP ? 1 : 0;
        handled = true;
        // Only a release of the same button that pressed counts. The click happens only when the
        // pointer is released inside, and Click gets 0 for left and 1 for right.
        if (!m_pressed || which != m_pressedWith) return 0;
        m_pressed = false;
        if (GetCapture() == window) ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        RECT client = {};
        GetClientRect(window, &client);
        const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&client, p)) Click(which);
        return 0;
    }
    case WM_GETDLGCODE: {
        // Enter on a focused picture button presses it, also inside a dialog.
        LRESULT code = CallPrevious(message, wParam, lParam);
        if (wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        handled = true;
        return code;
    }
    case WM_KEYDOWN:
        // Other keys are left unhandled and go on to normal processing.
        if (wParam != VK_SPACE && wParam != VK_RETURN) return 0;
        handled = true;
        // Auto-repeat and a second key while one holds the button do nothing.
        if (IsWindowEnabled(window) && !m_pressed && !(lParam & 0x40000000)) {
            m_pressed = true;
            m_pressedWith = 0;
            m_pressedByKey = static_cast<int>(wParam);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE && wParam != VK_RETURN) return 0;
        handled = true;
        // Only the key that pressed can release: Space down then Enter up does nothing.
        if (!m_pressed || m_pressedByKey != static_cast<int>(wParam)) return 0;
        m_pressed = false;
        m_pressedByKey = 0;
        InvalidateRect(window, nullptr, FALSE);
        Click(0);
        return 0;
    case WM_CHAR:
        // The characters of those keys would only beep.
        if (wParam == L' ' || wParam == L'\r') handled = true;
        return 0;
    case WM_SETFOCUS:
        // Repaints so Draw adds or removes the focus rectangle. The message is not marked handled.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus cancels a key press without a click. A mouse press is kept, because it is
        // tracked through capture.
        if (m_pressedByKey) {
            m_pressed = false;
            m_pressedByKey = 0;
        }
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. If another window takes it, the press is
        // cancelled without a click.
        if (m_pressed && reinterpret_cast<HWND>(lParam) != window) {
            m_pressed = false;
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase is done, because Draw covers the whole frame.
        handled = true;
        return 1;
    default:
        return 0;
    }
}
