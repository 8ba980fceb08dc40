// A demo of the window toolkit (built with the tests, not shipped): a value
// list with one row of every kind, a group of picture buttons over a gradient
// background, and a tool tip.
//   toolkit_demo [--dpi N] [--shot file.png]
// With --shot the demo places its window fully on the screen, writes a picture
// of it (and the tool tip) to a PNG file and exits; otherwise it runs until
// closed.
#include <windows.h>

#include <cwchar>
#include <string>

#include "NBackBuffer.h"
#include "NButton.h"
#include "NButtonGroup.h"
#include "NFonts.h"
#include "NScreen.h"
#include "NToolTip.h"
#include "NValueList.h"
#include "NWindow.h"
#include "WindowCapture.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace {

// Fills the whole frame strip first, so everything outside each circle keeps this colour.
const COLORREF kKey = RGB(255, 0, 255);

// Frames of a round picture button: normal, hover, pressed, disabled; the
// second row is the second look.
HBITMAP MakeButtonFrames(int size, wchar_t glyph)
{
    NWindowDC screen(nullptr);
    // Four frames across and two looks down: a size of 28 gives a 112 by 56 bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), size * 4, size * 2);
    NMemoryDC dc(screen.Get());
    NSelect select(dc.Get(), bitmap);
    RECT all = {0, 0, size * 4, size * 2};
    NBrush key(CreateSolidBrush(kKey));
    FillRect(dc.Get(), &all, key.Get());
    const COLORREF looks[2][4] = {
        {RGB(40, 96, 176), RGB(72, 136, 220), RGB(24, 60, 120), RGB(160, 160, 160)},
        {RGB(40, 150, 80), RGB(70, 190, 110), RGB(24, 100, 50), RGB(160, 160, 160)},
    };
    // The glyph's font is two thirds of the frame size by integer division, so 28 gives 18.
    NFont font(NCreateTextFont(std::wstring(), size * 2 / 3, true));
    NSelect selectFont(dc.Get(), font.Get());
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(255, 255, 255));
    for (int row = 0; row < 2; ++row)
        for (int frame = 0; frame < 4; ++frame) {
            NBrush fill(CreateSolidBrush(looks[row][frame]));
            NPen pen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
            NSelect selectBrush(dc.Get(), fill.Get());
            NSelect selectPen(dc.Get(), pen.Get());
            const int left = frame * size, top = row * size;
            // The pressed frame draws its circle one pixel further in on each side.
            const int inset = frame == 2 ? 2 : 1;
            Ellipse(dc.Get(), left + inset, top + inset, left + size - inset, top + size - inset);
            RECT text = {left, top, left + size, top + size};
            // DT_NOPREFIX keeps an ampersand glyph from being read as a mnemonic marker.
            DrawTextW(dc.Get(), &glyph, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    return bitmap;
}

class DemoButton : public NButton {
public:
    explicit DemoButton(const wchar_t* name) : m_name(name) {}
    // Each click flips between the first and second row of frames, tracking the current look in
    // m_second.
    void Click(int which) override
    {
        SetSecondLook(!m_second);
        m_second = !m_second;
    }

private:
    const wchar_t* m_name;
    bool m_second = false;
};

class DemoWindow : public NWindow {
public:
    DemoWindow() : m_back(RGB(214, 226, 242), RGB(250, 251, 253)), m_convert(L"Convert"), m_stop(L"Stop"), m_help(L"Help") {}

    NToolTip tip;

    void OnInitialise() override
    {
        // This is the font answered for WM_GETFONT, with its height of 13 passed through NScale.
        m_font.Reset(NCreateTextFont(std::wstring(), NScale(13), false));
        // Dialog units of the window's font: the list scales with the screen.
        m_list.Create(false, Handle(), 21, 6, 30, 240, 196, 6, 100);
        AddRows();
        // The window fits around the list.
        RECT list = {};
        GetWindowRect(m_list.Window(), &list);
        // The list's screen rectangle becomes client coordinates; MapWindowPoints maps both
        // corners at once.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&list), 2);
        // The client area leaves a right and bottom margin equal to the list's left offset: a list
        // at x 10 to 370 gives a width of 380.
        RECT frame = {0, 0, list.right + list.left, list.bottom + list.left};
        // Grows the client rectangle to the window size for this style, without a menu.
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE, 0);
        // NScale(60) more height is added, while the position and z-order stay the same.
        SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + NScale(60),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const int size = NScale(28);
        const wchar_t glyphs[3] = {L'C', L'S', L'?'};
        DemoButton* buttons[3] = {&m_convert, &m_stop, &m_help};
        for (int i = 0; i < 3; ++i) {
            NBitmap frames(MakeButtonFrames(size, glyphs[i]));
            // Button i sits at NScale(12) + i * (size + NScale(8)) across, with id 500 + i.
            buttons[i]->Create(m_group, Handle(), 500 + i, NScale(12) + i * (size + NScale(8)), NScale(8), frames.Get());
        }
        m_stop.Enable(false);
        m_help.SetSecondLook(true);
        m_convert.SetToolTip(L"Convert", L"Converts the chosen files");
        // The group starts only after all three buttons exist.
        m_group.Start(Handle());
    }

    void OnSized(int width, int height, int) override
    {
        // Only when Prepare returns true are the three buttons given the back buffer's bitmap
        // again.
        if (m_back.Prepare(width, height)) {
            m_convert.SetBackground(m_back.Bitmap());
            m_stop.SetBackground(m_back.Bitmap());
            m_help.SetBackground(m_back.Bitmap());
        }
    }

    void OnEraseBackground(HDC dc) override
    {
        RECT client = {};
        GetClientRect(Handle(), &client);
        // Copies the back buffer over the whole client area, with the client's right and bottom
        // giving the size.
        m_back.CopyTo(dc, client.right, client.bottom);
    }

    LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        if (message == WM_GETFONT) {  // a plain window keeps no font: answer for the controls
            handled = true;
            return reinterpret_cast<LRESULT>(m_font.Get());
        }
        // After WM_GETFONT, the button group sees the message, and the list gets only what the
        // group leaves unhandled.
        LRESULT result = m_group.MessageFilter(window, message, wParam, lParam, handled);
        if (handled) return result;
        return m_list.MessageFilter(message, wParam, lParam, handled);
    }

    void OnClose() override { Close(); }
    void OnDestroy() override
    {
        m_group.Stop();
        m_list.Clear();
        // Stops the group and clears the list before posting the quit that ends the message loop
        // in wWinMain.
        PostQuitMessage(0);
    }

    void SelectTextRow() { m_list.SelectRow(m_textRow); }

private:
    void AddRows()
    {
        NValueRow title;
        title.kind = nrkTitle;
        title.name = L"Tonvera settings";
        // Two 16-bit values are packed into one: 22 in the high half and 4 in the low half.
        title.nameX = (22u << 16) | 4u;
        title.nameFontHeight = 15;
        m_list.AddRow(title);

        NValueRow heading;
        heading.kind = nrkHeading;
        heading.name = L"Output";
        m_list.AddRow(heading);

        NValueRow plain;
        plain.kind = nrkPlain;
        plain.name = L"Encoder";
        plain.value = L"WAVE 16 bit";
        plain.icon = reinterpret_cast<HICON__*>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION)));
        m_list.AddRow(plain);

        NValueRow twoLines;
        twoLines.kind = nrkPlain;
        twoLines.name = L"Comment";
        twoLines.value = L"First line\rSecond line";
        m_list.AddRow(twoLines);

        NValueRow link;
        link.kind = nrkLink;
        link.name = L"Help";
        link.value = L"Help\\Tvx\\index.htm";
        m_list.AddRow(link);

        NValueRow text;
        text.kind = nrkText;
        text.name = L"Output folder";
        text.value = L"C:\\Music\\Converted";
        text.buttonText = L"Browse";
        // AddRow's result is kept so SelectTextRow can select this row once the window shows.
        m_textRow = m_list.AddRow(text);

        NValueRow notes;
        notes.kind = nrkText;
        notes.name = L"Notes";
        notes.value = L"Several\rlines";
        notes.lineCount = 3;
        m_list.AddRow(notes);

        NValueRow genre;
        genre.kind = nrkEditDrop;
        genre.name = L"Genre";
        genre.value = L"Blues";
        genre.entries = {L"Ambient", L"Blues", L"Rock"};
        m_list.AddRow(genre);

        NValueRow quality;
        quality.kind = nrkFixedDrop;
        quality.name = L"Quality";
        quality.value = L"High";
        quality.entries = {L"Low", L"Medium", L"High"};
        quality.buttonText = L"Advanced";
        m_list.AddRow(quality);

        NValueRow check;
        check.kind = nrkCheck;
        check.name = L"Copy ID tags";
        check.value = L"1";
        check.checkX = 12;
        m_list.AddRow(check);

        // A copy of the check row keeps its kind and checkX, but gets an empty value and is
        // disabled.
        NValueRow locked = check;
        locked.name = L"Delete source files (locked)";
        locked.value = L"";
        locked.disabled = true;
        m_list.AddRow(locked);

        NValueRow radio;
        radio.kind = nrkRadio;
        radio.checkX = 12;
        radio.name = L"Keep the folder structure";
        radio.value = L"-1";
        m_list.AddRow(radio);
        // The same row object is reused for the second radio row, with a new name and value.
        radio.name = L"Write into one folder";
        radio.value = L"1";
        m_list.AddRow(radio);
    }

    NFont m_font;
    NBackBuffer m_back;
    NValueList m_list;
    NButtonGroup m_group;
    DemoButton m_convert, m_stop, m_help;
    int m_textRow = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring shot;
    // An option counts only with a value after it. The test i + 1 < argc ignores a trailing --dpi
    // or --shot, and ++i skips the value.
    for (int i = 1; argv && i + 1 < argc; ++i) {
        // _wtoi gives 0 for a value that is not a number.
        if (wcscmp(argv[i], L"--dpi") == 0) NSetScreenDpi(_wtoi(argv[++i]));
        else if (wcscmp(argv[i], L"--shot") == 0) shot = argv[++i];
    }
    if (argv) LocalFree(argv);

    DemoWindow window;
    const int left = 20, top = 20;
    // Exit codes are 2 if creating fails, 3 if the window cannot be placed on the screen, 1 if the
    // picture is not written, and 0 otherwise.
    if (!window.Create(L"Toolkit demo", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, nullptr, 0, left, top,
                       left + NScale(440), top + NScale(420)))
        return 2;
    if (!tvtest::PlaceOnScreen(window.Handle())) return 3;
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    UpdateWindow(window.Handle());
    window.SelectTextRow();
    const RECT frame = window.WindowRect();
    // The tip sits near the window's bottom-left corner. Its timeout is 3000 normally and 60000
    // when a picture is taken, so it is still up at capture.
    window.tip.Show(frame.left + NScale(60), frame.bottom - NScale(52),
                    L"Tool tip\rwith two lines", LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION)),
                    shot.empty() ? 3000 : 60000);

    if (!shot.empty()) {
        // The window is pumped, fully redrawn with its children and background, the tip is
        // painted, and the window is pumped again before the screen area under it is captured.
        tvtest::PumpFor(600);
        RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        UpdateWindow(window.tip.Handle());
        tvtest::PumpFor(300);
        const bool written = tvtest::WritePng(tvtest::CaptureScreen(window.WindowRect()), shot);
        window.tip.Hide();
        window.Close();
        return written ? 0 : 1;
    }
    MSG msg;
    // The loop ends on WM_QUIT, which makes GetMessageW return 0, or on its error result of -1.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
