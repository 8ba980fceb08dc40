#include "NSubClassCtrl.h"

#include <mutex>

namespace {
std::recursive_mutex& AttachMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// The newest object attached to a window lives in a window property, so the
// window's own GWLP_USERDATA stays free for its class.
const wchar_t kTopProperty[] = L"NSubClassCtrl.Top";

NSubClassCtrl* Top(HWND window) { return static_cast<NSubClassCtrl*>(GetPropW(window, kTopProperty)); }
}

NSubClassCtrl::~NSubClassCtrl() { Detach(); }

bool NSubClassCtrl::Attach(HWND window)
{
    Detach();
    if (!window || !IsWindow(window)) return false;
    std::lock_guard<std::recursive_mutex> lock(AttachMutex());
    NSubClassCtrl* below = Top(window);
    if (!SetPropW(window, kTopProperty, this)) return false;
    SetLastError(0);
    const LONG_PTR previous =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NSubClassCtrl::SubclassProcedure));
    if (!previous && GetLastError() != 0) {
        if (below)
            SetPropW(window, kTopProperty, below);
        else
            RemovePropW(window, kTopProperty);
        return false;
    }
    m_hwnd = window;
    m_previous = reinterpret_cast<WNDPROC>(previous);
    // Only an object whose procedure is still in place is a link of the chain;
    // something else may have subclassed the window in between.
    m_below = m_previous == &NSubClassCtrl::SubclassProcedure ? below : nullptr;
    return true;
}

void NSubClassCtrl::Detach()
{
    std::lock_guard<std::recursive_mutex> lock(AttachMutex());
    if (!m_hwnd) return;
    if (IsWindow(m_hwnd)) {
        NSubClassCtrl* top = Top(m_hwnd);
        if (top == this) {
            if (GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&NSubClassCtrl::SubclassProcedure))
                SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
            if (m_below)
                SetPropW(m_hwnd, kTopProperty, m_below);
            else
                RemovePropW(m_hwnd, kTopProperty);
        } else {
            // Somewhere below the top: the object above takes over what this
            // one passed messages on to.
            for (NSubClassCtrl* above = top; above; above = above->m_below)
                if (above->m_below == this) {
                    above->m_below = m_below;
                    above->m_previous = m_previous;
                    break;
                }
        }
    }
    m_hwnd = nullptr;
    m_previous = nullptr;
    m_below = nullptr;
}

LRESULT NSubClassCtrl::PassOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_below) return m_below->Dispatch(message, wParam, lParam);
    return m_previous ? CallWindowProcW(m_previous, m_hwnd, message, wParam, lParam)
                      : DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT NSubClassCtrl::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hwnd) return 0;
    return PassOn(message, wParam, lParam);
}

LRESULT NSubClassCtrl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = m_hwnd;
    // The hook may detach or destroy the window: keep what passing on needs.
    NSubClassCtrl* const below = m_below;
    const WNDPROC previous = m_previous;
    bool handled = false;
    LRESULT result = MessageHook(window, message, wParam, lParam, handled);
    if (handled) return result;
    if (m_hwnd == window) return PassOn(message, wParam, lParam);
    if (below && below->m_hwnd == window) return below->Dispatch(message, wParam, lParam);
    return previous && previous != &NSubClassCtrl::SubclassProcedure
               ? CallWindowProcW(previous, window, message, wParam, lParam)
               : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK NSubClassCtrl::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    NSubClassCtrl* object = Top(window);
    if (!object || object->m_hwnd != window) return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = object->Dispatch(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Unhook every object still attached, newest first.
        for (NSubClassCtrl* still = Top(window); still && still->m_hwnd == window; still = Top(window))
            still->Detach();
        RemovePropW(window, kTopProperty);
    }
    return result;
}
