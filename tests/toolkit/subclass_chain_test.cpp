// Several toolkit objects subclassing one window: each sees the messages the
// newer ones leave, and any of them can leave first.
#include <gtest/gtest.h>

#include <string>

#include "NSubClassCtrl.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

// Swallows one character and counts every character it is offered.
class Swallow : public NSubClassCtrl {
public:
    explicit Swallow(wchar_t c) : m_swallowed(c) {}
    int seen = 0;
    // Counts every WM_CHAR and marks only its own character handled. Other messages leave handled
    // untouched.
    LRESULT MessageHook(HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) override
    {
        if (message == WM_CHAR) {
            ++seen;
            handled = wParam == static_cast<WPARAM>(m_swallowed);
        }
        return 0;
    }

private:
    wchar_t m_swallowed;
};

void TypeChars(HWND edit, const std::wstring& text)
{
    // Sent, not posted, so each character passes through the whole chain before the next one.
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

struct Edit {
    // A parentless popup edit. The destructor destroys it only if creation worked.
    HWND window = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ~Edit() { if (window) DestroyWindow(window); }
};

TEST(SubClassChain, TwoObjectsOnOneWindowBothFilter)
{
    Edit edit;
    ASSERT_NE(edit.window, nullptr);
    // The original procedure is kept to check that detaching every object restores it.
    const LONG_PTR original = GetWindowLongPtrW(edit.window, GWLP_WNDPROC);
    Swallow first(L'x'), second(L'y');
    ASSERT_TRUE(first.Attach(edit.window));
    ASSERT_TRUE(second.Attach(edit.window));
    // For axbyc, second sees all five characters and swallows y. First sees the remaining four and
    // swallows x, leaving abc.
    TypeChars(edit.window, L"axbyc");  // endless recursion here before
    EXPECT_EQ(WindowText(edit.window), L"abc");
    EXPECT_EQ(second.seen, 5);  // the newest sees everything first
    EXPECT_EQ(first.seen, 4);   // and passes on what it leaves
    second.Detach();
    EXPECT_EQ(first.Handle(), edit.window);
    // With only first attached, x is swallowed and y reaches the edit.
    TypeChars(edit.window, L"xy");
    EXPECT_EQ(WindowText(edit.window), L"abcy");
    first.Detach();
    EXPECT_EQ(GetWindowLongPtrW(edit.window, GWLP_WNDPROC), original);
}

TEST(SubClassChain, TheOlderObjectMayLeaveFirst)
{
    Edit edit;
    const LONG_PTR original = GetWindowLongPtrW(edit.window, GWLP_WNDPROC);
    Swallow first(L'x'), second(L'y'), third(L'z');
    ASSERT_TRUE(first.Attach(edit.window));
    ASSERT_TRUE(second.Attach(edit.window));
    ASSERT_TRUE(third.Attach(edit.window));
    second.Detach();  // from the middle of the chain
    // The chain is now third then first: third swallows z, first swallows x, and only y reaches
    // the edit.
    TypeChars(edit.window, L"xyz");
    EXPECT_EQ(WindowText(edit.window), L"y");
    EXPECT_EQ(second.seen, 0);
    first.Detach();  // from the bottom
    // Only third remains, so z is swallowed and x passes.
    TypeChars(edit.window, L"xz");
    EXPECT_EQ(WindowText(edit.window), L"yx");
    third.Detach();
    EXPECT_EQ(GetWindowLongPtrW(edit.window, GWLP_WNDPROC), original);
    TypeChars(edit.window, L"z");
    EXPECT_EQ(WindowText(edit.window), L"yxz");
}

TEST(SubClassChain, CallPreviousReachesTheOlderObject)
{
    class Upper : public NSubClassCtrl {
    public:
        LRESULT MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
        {
            // Anything but a lowercase letter goes on unchanged, because handled stays false.
            if (message != WM_CHAR || wParam < L'a' || wParam > L'z') return 0;
            handled = true;
            // The uppercased character goes to the older object. For aqb, A and B pass through
            // first, while q becomes Q, which first swallows.
            return CallPrevious(message, wParam - L'a' + L'A', lParam);
        }
    };
    Edit edit;
    Swallow first(L'Q');
    Upper second;
    ASSERT_TRUE(first.Attach(edit.window));
    ASSERT_TRUE(second.Attach(edit.window));
    TypeChars(edit.window, L"aqb");
    EXPECT_EQ(WindowText(edit.window), L"AB");
    EXPECT_EQ(first.seen, 3);
}

TEST(SubClassChain, DestroyingTheWindowDetachesEveryObject)
{
    Swallow first(L'x'), second(L'y');
    // A bare handle rather than Edit, because the test destroys the window itself.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first.Attach(edit));
    ASSERT_TRUE(second.Attach(edit));
    // The window's own user data is left to its class.
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
    DestroyWindow(edit);
    // Destroying the window clears the handle of each attached object.
    EXPECT_EQ(first.Handle(), nullptr);
    EXPECT_EQ(second.Handle(), nullptr);
}

}  // namespace
