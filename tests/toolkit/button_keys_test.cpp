// Picture buttons pressed from the keyboard: space or Enter on the focused
// button, sent through the message queue as the keyboard sends them.
#include <gtest/gtest.h>

#include <vector>

#include "NButton.h"
#include "NButtonGroup.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

// Each frame fills a 20-pixel column over the full 32-pixel height. Frame n spans x = 20n to 20n +
// 20, so the pressed frame (2, blue) covers x 40 to 60. The caller owns the returned bitmap, and
// the fixture wraps it in an NBitmap.
HBITMAP FrameStrip()  // four 20 x 16 frames: normal, hover, pressed, disabled
{
    NWindowDC screen(nullptr);
    // The bitmap is made compatible with the screen DC, not the memory DC, because a fresh memory
    // DC holds a one-by-one monochrome bitmap and would give a monochrome strip.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 80, 32);
    NMemoryDC dc(screen.Get());
    NSelect select(dc.Get(), bitmap);
    const COLORREF colours[4] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(128, 128, 128)};
    for (int frame = 0; frame < 4; ++frame) {
        RECT r = {frame * 20, 0, frame * 20 + 20, 32};
        NBrush brush(CreateSolidBrush(colours[frame]));
        FillRect(dc.Get(), &r, brush.Get());
    }
    return bitmap;
}

// Writes what the button draws now as a 24-bit BMP into the tests folder.
void SaveButtonPicture(NButton& button, const wchar_t* name)
{
    const SIZE size = button.FrameSize();
    NWindowDC screen(nullptr);
    NMemoryDC dc(screen.Get());
    NBitmap canvas(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    {
        // The selection is scoped so the canvas is out of the DC again before GetDIBits reads it,
        // as GetDIBits requires.
        NSelect select(dc.Get(), canvas.Get());
        button.Draw(dc.Get());
    }
    // A positive height asks for bottom-up rows, the order a BMP file stores.
    BITMAPINFOHEADER info = {sizeof info, size.cx, size.cy, 1, 24, BI_RGB};
    // Each row is padded to a multiple of four bytes: a width of 21 gives 63 bytes, rounded up to
    // 64.
    const DWORD stride = (size.cx * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(stride * size.cy);
    GetDIBits(dc.Get(), canvas.Get(), 0, size.cy, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof file + sizeof info + pixels.size()), 0, 0, sizeof file + sizeof info};
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path = module;
    // Keeps the executable's folder up to its last backslash. With no backslash, npos + 1 wraps to
    // 0 and the bare name is used.
    path = path.substr(0, path.find_last_of(L'\\') + 1) + name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A file that cannot be opened is skipped without failing the test.
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, &file, sizeof file, &written, nullptr);
    WriteFile(h, &info, sizeof info, &written, nullptr);
    WriteFile(h, pixels.data(), DWORD(pixels.size()), &written, nullptr);
    CloseHandle(h);
}

class CountingButton : public NButton {
public:
    std::vector<int> clicks;
    void Click(int which) override { clicks.push_back(which); }
};

class ButtonOwner : public OwnerWindow {
public:
    NButtonGroup* group = nullptr;
    // The group sees each message first. Only a message it marks handled stops there; the rest
    // goes on to the value list hook.
    LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        if (group) {
            const LRESULT result = group->MessageFilter(window, message, wParam, lParam, handled);
            if (handled) return result;
        }
        return OwnerWindow::MessageHook(window, message, wParam, lParam, handled);
    }
};

// Key down, then key up, posted to the window and dispatched by a pump that
// translates them (so the characters come too).
void PostKeyDown(HWND window, int key, bool repeat = false)
{
    // The lParam carries a repeat count of 1. For auto-repeat, bit 30 is set too, marking the key
    // as already down.
    PostMessageW(window, WM_KEYDOWN, key, repeat ? 0x40000001 : 1);
    Pump();
}
void PostKeyUp(HWND window, int key)
{
    // Bits 31 and 30 set mark the release of a key that was down, with a repeat count of 1.
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
}

class ButtonKeys : public ::testing::Test {
protected:
    ButtonOwner owner;
    NButtonGroup group;
    CountingButton button;
    NBitmap strip{FrameStrip()};
    void SetUp() override
    {
        ASSERT_TRUE(owner.Open(60, 60, 300, 200));
        owner.group = &group;
        ASSERT_TRUE(button.Create(group, owner.Handle(), 300, 20, 20, strip.Get()));
        SetFocus(button.Handle());
        Pump();
        // Keys are posted straight to the button, but the focus-loss test relies on the button
        // starting focused.
        ASSERT_EQ(GetFocus(), button.Handle());
        SaveButtonPicture(button, L"button_keys_focused.bmp");
    }
    void TearDown() override
    {
        // Setup is undone in reverse: the button goes first, then the group leaves the owner's
        // hook, then the owner closes.
        button.Destroy();
        owner.group = nullptr;
        owner.Close();
    }
};

TEST_F(ButtonKeys, SpaceAndEnterClickOnRelease)
{
    for (int key : {VK_SPACE, VK_RETURN}) {
        button.clicks.clear();
        PostKeyDown(button.Handle(), key);
        EXPECT_TRUE(button.IsPressed()) << key;
        if (key == VK_SPACE) SaveButtonPicture(button, L"button_keys_pressed.bmp");
        EXPECT_EQ(button.CurrentFrame(), 2) << key;  // shows pressed without the pointer over it
        PostKeyDown(button.Handle(), key, true);     // auto-repeat
        EXPECT_TRUE(button.clicks.empty()) << key;
        PostKeyUp(button.Handle(), key);
        EXPECT_FALSE(button.IsPressed()) << key;
        // There is one click per press, delivered on key-up with the argument 0.
        EXPECT_EQ(button.clicks, std::vector<int>{0}) << key;
    }
}

TEST_F(ButtonKeys, OtherKeysDisabledButtonsAndLostFocusDoNotClick)
{
    PostKeyDown(button.Handle(), 'A');
    PostKeyUp(button.Handle(), 'A');
    EXPECT_TRUE(button.clicks.empty());

    PostKeyDown(button.Handle(), VK_SPACE);
    PostKeyUp(button.Handle(), VK_RETURN);  // not the key that pressed it
    EXPECT_TRUE(button.clicks.empty());
    SetFocus(owner.other);  // focus leaves while the key is down
    Pump();
    EXPECT_FALSE(button.IsPressed());
    // Space released after the focus has moved must not click, even though Space pressed the
    // button.
    PostKeyUp(button.Handle(), VK_SPACE);
    EXPECT_TRUE(button.clicks.empty());

    button.Enable(false);
    PostKeyDown(button.Handle(), VK_SPACE);
    PostKeyUp(button.Handle(), VK_SPACE);
    EXPECT_TRUE(button.clicks.empty());
}

TEST_F(ButtonKeys, ButtonsAreTabStopsAndAskForEnter)
{
    EXPECT_TRUE(GetWindowLongW(button.Handle(), GWL_STYLE) & WS_TABSTOP);
    // The MSG fields are window, message, wParam and lParam. WM_GETDLGCODE gets a pointer to it,
    // and DLGC_WANTMESSAGE means the button keeps the Enter key from dialog handling.
    MSG enter = {button.Handle(), WM_KEYDOWN, VK_RETURN, 1};
    EXPECT_TRUE(SendMessageW(button.Handle(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                DLGC_WANTMESSAGE);
}

}  // namespace
