// Window objects: class registration, message dispatch to operations, the
// window table, timers, dialogs and subclassing, in real windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NSubClassCtrl.h"
#include "NWindowTable.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

// Records every operation call as a text entry, so a test can compare the exact sequence.
// MessageHook answers only WM_USER + 5, and only while handleInHook is set. It then returns
// hookResult. In every other case it leaves handled false, so the message goes on to normal
// dispatch.
class RecordingWindow : public NWindow {
public:
    std::vector<std::string> log;
    bool handleInHook = false;
    LRESULT hookResult = 0;

    void OnInitialise() override { log.push_back("initialise"); }
    void OnCommand(int id, HWND, int code) override { log.push_back("command " + std::to_string(id) + " " + std::to_string(code)); }
    void OnOK() override { log.push_back("OK"); }
    void OnCancel() override { log.push_back("Cancel"); }
    void OnHelp() override { log.push_back("Help"); }
    void OnCloseButton() override { log.push_back("Close button"); }
    void OnClose() override { log.push_back("close"); }
    void OnKeyDown(int key, LPARAM) override { log.push_back("key down " + std::to_string(key)); }
    void OnButtonDown(int x, int y, UINT message, int keys) override
    {
        // The right-button flag and the key state are written as numbers: WM_RBUTTONDOWN with
        // MK_RBUTTON at 12,34 gives "button down 12,34 1 2".
        log.push_back("button down " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(message == WM_RBUTTONDOWN) + " " + std::to_string(keys));
    }
    void OnSized(int width, int height, int kind) override
    {
        // Only the size is logged. The kind argument is ignored, so a restored size and a
        // maximised size log the same text.
        log.push_back("sized " + std::to_string(width) + "x" + std::to_string(height));
    }
    void OnTimer(unsigned id, std::intptr_t user) override
    {
        log.push_back("timer " + std::to_string(id) + " " + std::to_string(user));
    }
    void OnDestroy() override { log.push_back("destroy"); }
    LRESULT MessageHook(HWND, UINT message, WPARAM, LPARAM, bool& handled) override
    {
        if (handleInHook && message == WM_USER + 5) {
            handled = true;
            return hookResult;
        }
        return 0;
    }
    // Checks only whether the entry is present, anywhere in the log. Tests that care about order
    // compare log itself.
    bool Logged(const std::string& entry) const
    {
        for (const auto& e : log)
            if (e == entry) return true;
        return false;
    }
};

// Looks the class up in the module that contains NWindow::WindowProcedure, without changing that
// module's reference count. Returns true only when GetClassInfoExW finds the name there.
bool ClassExists(const std::wstring& name)
{
    WNDCLASSEXW info = {};
    info.cbSize = sizeof info;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&NWindow::WindowProcedure), &module);
    return GetClassInfoExW(module, name.c_str(), &info) != FALSE;
}

// Each window gets its own class name starting with NWnd and its own table entry. Closing one
// window removes only its own class and entry, and clears its handle. The other window's class
// stays until that window is closed.
TEST(Window, TwoCreatedWindowsRegisterAndRemoveTwoClasses)
{
    const size_t tableBefore = NWindowTable::Count();
    RecordingWindow first, second;
    ASSERT_TRUE(first.Create(L"First", WS_POPUP, 0, nullptr, 0, 0, 0, 100, 80));
    ASSERT_TRUE(second.Create(L"Second", WS_POPUP, 0, nullptr, CS_DBLCLKS, 0, 0, 100, 80));
    const std::wstring a = first.ClassName(), b = second.ClassName();
    // rfind with position 0 only matches at the start, so a result of 0 means the name begins with
    // NWnd.
    EXPECT_EQ(a.rfind(L"NWnd", 0), 0u);
    EXPECT_EQ(b.rfind(L"NWnd", 0), 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(ClassExists(a));
    EXPECT_TRUE(ClassExists(b));
    EXPECT_EQ(NWindowTable::Count(), tableBefore + 2);
    EXPECT_TRUE(first.Logged("initialise"));

    first.Close();
    EXPECT_FALSE(ClassExists(a));
    EXPECT_TRUE(ClassExists(b));
    EXPECT_EQ(first.Handle(), nullptr);
    second.Close();
    EXPECT_FALSE(ClassExists(b));
    EXPECT_EQ(NWindowTable::Count(), tableBefore);
    // The object outlives its window, so OnDestroy's entry can still be read after Close.
    EXPECT_TRUE(first.Logged("destroy"));
}

// IDOK, IDCANCEL, IDCLOSE and IDHELP with notification code 0 first run their button operation and
// then OnCommand. A non-zero code, as in IDOK with code 1, and any other id, such as 10, reach
// only OnCommand.
TEST(Window, CommandsRunButtonOperationThenCommand)
{
    RecordingWindow w;
    ASSERT_TRUE(w.Create(L"Commands", WS_POPUP, 0, nullptr, 0, 0, 0, 100, 80));
    struct Case {
        int id;
        int code;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {IDOK, 0, {"OK", "command 1 0"}},
        {IDCANCEL, 0, {"Cancel", "command 2 0"}},
        {IDCLOSE, 0, {"Close button", "command 8 0"}},
        {IDHELP, 0, {"Help", "command 9 0"}},
        {IDOK, 1, {"command 1 1"}},
        {10, 0, {"command 10 0"}},
    };
    for (const Case& c : cases) {
        // Clearing the log per case keeps each comparison to the entries caused by that one
        // message.
        w.log.clear();
        // MAKEWPARAM puts the id in the low word and the notification code in the high word. These
        // are the two numbers that OnCommand logs.
        SendMessageW(w.Handle(), WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
        EXPECT_EQ(w.log, c.expected) << c.id << " " << c.code;
    }
    w.Close();
}

// Each message is decoded before it reaches its operation: 'A' arrives as key 65, MAKELPARAM(12,
// 34) gives x 12 and y 34, and the low and high words of the WM_SIZE lParam give 300x200.
TEST(Window, MessagesReachTheirOperations)
{
    RecordingWindow w;
    ASSERT_TRUE(w.Create(L"Ops", WS_POPUP, 0, nullptr, 0, 0, 0, 100, 80));
    w.log.clear();
    SendMessageW(w.Handle(), WM_KEYDOWN, 'A', 0);
    SendMessageW(w.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 34));
    SendMessageW(w.Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    SendMessageW(w.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"key down 65", "button down 12,34 1 2", "sized 300x200", "close"}));
    EXPECT_TRUE(IsWindow(w.Handle()));  // the close operation decides; the default does nothing

    // The hook answers first.
    w.handleInHook = true;
    w.hookResult = 77;
    // For a plain window, the hook's return value is what SendMessageW gives back when the hook
    // sets handled.
    EXPECT_EQ(SendMessageW(w.Handle(), WM_USER + 5, 0, 0), 77);
    w.Close();
}

// Timer ids start at 1 and are given out in order. A freed id is used again. AddTimer returns 0
// when there is no window. The first argument comes back in OnTimer as the user value.
TEST(Window, TimersHaveIdsUserValuesAndStopAtClose)
{
    RecordingWindow w;
    EXPECT_EQ(w.AddTimer(5), 0u);  // no window yet: nothing to do
    ASSERT_TRUE(w.Create(L"Timers", WS_POPUP, 0, nullptr, 0, 0, 0, 100, 80));
    EXPECT_EQ(w.AddTimer(11, 100000), 1u);
    EXPECT_EQ(w.AddTimer(22, 10), 2u);
    // Only timer 2 is waited for by pumping messages. Its user value, 22, must come back with its
    // id.
    EXPECT_TRUE(PumpUntil([&] { return w.Logged("timer 2 22"); }));
    // A WM_TIMER for an id outside the table reaches no operation.
    SendMessageW(w.Handle(), WM_TIMER, 99, 0);
    EXPECT_FALSE(w.Logged("timer 99 0"));
    // A sent WM_TIMER with a known id reaches OnTimer together with that timer's stored user
    // value, 11.
    SendMessageW(w.Handle(), WM_TIMER, 1, 0);
    EXPECT_TRUE(w.Logged("timer 1 11"));
    EXPECT_TRUE(w.RemoveTimer(2));
    // After id 2 is removed, the next timer gets 2 again, not 3. That leaves ids 1 and 2, so the
    // count is 2.
    EXPECT_EQ(w.AddTimer(), 2u);
    EXPECT_EQ(w.TimerCount(), 2u);
    w.Close();
    EXPECT_EQ(w.TimerCount(), 0u);
}

// The last four Create arguments are corners here: 30,40 to 130,120 gives a width of 100, and Move
// must keep it. kKeep leaves that coordinate where it is.
TEST(Window, MoveKeepsMarkedCoordinate)
{
    RecordingWindow w;
    ASSERT_TRUE(w.Create(L"Move", WS_POPUP, 0, nullptr, 0, 30, 40, 130, 120));
    w.Move(NWindow::kKeep, 90);
    RECT r = w.WindowRect();
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right - r.left, 100);
    w.Move(55, NWindow::kKeep);
    r = w.WindowRect();
    EXPECT_EQ(r.left, 55);
    EXPECT_EQ(r.top, 90);
    w.Close();
    w.Move(1, 1);  // without a window: nothing happens
    EXPECT_EQ(w.Handle(), nullptr);
}

TEST(Window, CentresOnDesktopAndCarriesIcons)
{
    RecordingWindow w;
    const HICON icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_WARNING));
    // Icons set before Create are stored and used when the window is made.
    w.SetIcons(icon, icon);  // before the window exists: applied when it is made
    ASSERT_TRUE(w.Create(L"Centre", WS_POPUP, 0, nullptr, 0, 0, 0, 200, 100));
    // Reads the class icon. The test expects a handle different from the shared system icon, so
    // the class must hold its own copy.
    const HICON classIcon = reinterpret_cast<HICON>(GetClassLongPtrW(w.Handle(), GCLP_HICON));
    EXPECT_NE(classIcon, nullptr);
    EXPECT_NE(classIcon, icon);  // a copy of its own
    w.CentreOnDesktop();
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = w.WindowRect();
    // Integer halving can differ by one pixel, so the midpoints are compared with a tolerance of
    // 1.
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
    w.Close();
}

// Destroying the parent also destroys the child. Both objects drop their handles and leave the
// table. The child's class stays registered until Close is called on the child.
TEST(Window, WindowDestroyedByItsParentLeavesTheTable)
{
    const size_t before = NWindowTable::Count();
    RecordingWindow parent, child;
    ASSERT_TRUE(parent.Create(L"Parent", WS_POPUP, 0, nullptr, 0, 0, 0, 200, 100));
    ASSERT_TRUE(child.Create(L"Child", WS_CHILD, 0, parent.Handle(), 0, 0, 0, 50, 50));
    const std::wstring childClass = child.ClassName();
    DestroyWindow(parent.Handle());
    EXPECT_EQ(child.Handle(), nullptr);
    EXPECT_EQ(parent.Handle(), nullptr);
    EXPECT_EQ(NWindowTable::Count(), before);
    child.Close();  // still removes the class it registered
    EXPECT_FALSE(ClassExists(childClass));
}

// A dialog template in memory: no controls, no font.
struct DialogTemplate {
    // Holds a DLGTEMPLATE followed by the menu, class and title arrays. Storing it as WORDs keeps
    // the 2-byte alignment that a template needs. The item count stays 0 and no DS_SETFONT is set,
    // so no font data follows.
    std::vector<WORD> words;
    explicit DialogTemplate(DWORD style)
    {
        // resize fills with zeros, so the extended style, item count and position all start at 0.
        words.resize(sizeof(DLGTEMPLATE) / sizeof(WORD));
        auto* t = reinterpret_cast<DLGTEMPLATE*>(words.data());
        t->style = style;
        t->cx = 120;
        t->cy = 60;
        words.push_back(0);  // no menu
        words.push_back(0);  // standard class
        // The title is copied one character per WORD, and then a terminating 0 is added.
        for (const wchar_t* p = L"Dialog"; *p; ++p) words.push_back(*p);
        words.push_back(0);
    }
    // The pointer is valid only while this object is alive and words is not changed.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }
};

// Posting IDOK from OnInitialise puts the command in the queue. It is then handled by the modal
// loop after initialisation has returned, and OnOK ends the dialog with 7.
class EndingDialog : public RecordingWindow {
public:
    void OnInitialise() override
    {
        RecordingWindow::OnInitialise();
        PostMessageW(Handle(), WM_COMMAND, IDOK, 0);
    }
    void OnOK() override
    {
        RecordingWindow::OnOK();
        EndModal(7);
    }
};

TEST(Dialog, ModalDialogRunsUntilEnded)
{
    const size_t before = NWindowTable::Count();
    DialogTemplate tpl(WS_POPUP | WS_CAPTION);
    EndingDialog dialog;
    // RunModal returns the value given to EndModal. Afterwards the handle is cleared, the table
    // entry is gone, and ClassName is empty because no class of its own was registered for the
    // dialog.
    EXPECT_EQ(dialog.RunModal(GetModuleHandleW(nullptr), tpl.Get(), nullptr), 7);
    EXPECT_TRUE(dialog.Logged("initialise"));
    EXPECT_TRUE(dialog.Logged("OK"));
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(NWindowTable::Count(), before);
    EXPECT_TRUE(dialog.ClassName().empty());
}

class ColouringDialog : public RecordingWindow {
public:
    HBRUSH brush = GetSysColorBrush(COLOR_INFOBK);
    // Answers WM_CTLCOLORDLG with the brush and passes every other message to the recording hook.
    LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        if (message == WM_CTLCOLORDLG) {
            handled = true;
            return reinterpret_cast<LRESULT>(brush);
        }
        return RecordingWindow::MessageHook(window, message, wParam, lParam, handled);
    }
};

// In a dialog, a handled ordinary message such as WM_USER + 5 has its result stored, so the sender
// still gets 1234. WM_CTLCOLORDLG, by contrast, is answered by returning the brush itself.
TEST(Dialog, ModelessDialogStoresResultsAndReturnsBrushesDirectly)
{
    DialogTemplate tpl(WS_POPUP);
    ColouringDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(GetModuleHandleW(nullptr), tpl.Get(), nullptr));
    EXPECT_TRUE(dialog.IsDialog());
    EXPECT_TRUE(dialog.Logged("initialise"));
    dialog.handleInHook = true;
    dialog.hookResult = 1234;
    // Through the dialog manager a stored result is what the sender sees.
    EXPECT_EQ(SendMessageW(dialog.Handle(), WM_USER + 5, 0, 0), 1234);
    EXPECT_EQ(SendMessageW(dialog.Handle(), WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(dialog.brush));
    SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dialog.Logged("Cancel"));
    dialog.Close();
    EXPECT_EQ(dialog.Handle(), nullptr);
}

// Counts every WM_CHAR but marks only 'x' as handled. An 'x' therefore never reaches the edit's
// own procedure, while other characters pass through.
class SwallowX : public NSubClassCtrl {
public:
    int seen = 0;
    LRESULT MessageHook(HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) override
    {
        if (message == WM_CHAR) {
            ++seen;
            handled = wParam == L'x';
        }
        return 0;
    }
};

// Attach subclasses the edit. Attaching a second time detaches first, so the procedure kept for
// later is still the edit's own. "axb" becomes "ab" with all three characters seen. After Detach
// the original procedure is back, so 'x' is typed and the count stays 3.
TEST(SubClass, HookFiltersAndDetachRestores)
{
    // A popup edit without a parent is enough, because characters are sent directly and need no
    // focus.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        SwallowX hook;
        ASSERT_TRUE(hook.Attach(edit));
        EXPECT_EQ(hook.Handle(), edit);
        ASSERT_TRUE(hook.Attach(edit));  // attaching again detaches first
        // An lParam of 1 is a repeat count of one per character.
        for (wchar_t c : std::wstring(L"axb")) SendMessageW(edit, WM_CHAR, c, 1);
        EXPECT_EQ(WindowText(edit), L"ab");
        EXPECT_EQ(hook.seen, 3);
        hook.Detach();
        EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
        SendMessageW(edit, WM_CHAR, L'x', 1);
        EXPECT_EQ(WindowText(edit), L"abx");
        EXPECT_EQ(hook.seen, 3);
        ASSERT_TRUE(hook.Attach(edit));
    }  // the destructor detaches
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    DestroyWindow(edit);
    // Attaching to a destroyed window handle must fail.
    SwallowX lonely;
    EXPECT_FALSE(lonely.Attach(edit));
}

}  // namespace
