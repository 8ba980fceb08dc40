// The value list driven by real messages in real windows: clicks at row
// coordinates, keys, focus changes, and the rows' values and callbacks.
#include <gtest/gtest.h>

#include "NScreen.h"
#include "NValueRules.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

// Sets only kind, name and value. Every other field is left as a default-constructed NValueRow has
// it, and the callbacks are attached later by Add.
NValueRow MakeRow(int kind, const std::wstring& name, const std::wstring& value)
{
    NValueRow row;
    row.kind = kind;
    row.name = name;
    row.value = value;
    return row;
}

// One owner window serves the whole suite (showing and hiding top-level
// windows is slow without a window manager); each test makes its own list.
class ValueListTest : public ::testing::Test {
protected:
    // Created once in SetUpTestSuite and shared by every test in the suite. gtest runs
    // SetUpTestSuite before it constructs any fixture, so the reference below can be bound safely.
    static OwnerWindow* s_owner;
    OwnerWindow& owner = *s_owner;
    RecordingList list;
    // Counted by the onChange and onButton callbacks that Add installs, so a test can check how
    // many times each callback fired.
    int changes = 0;
    int buttons = 0;

    static void SetUpTestSuite()
    {
        s_owner = new OwnerWindow;
        s_owner->Open();
    }
    static void TearDownTestSuite()
    {
        s_owner->Close();
        delete s_owner;
        s_owner = nullptr;
    }
    // Points the shared owner at this test's list so that the owner's message handling reaches it.
    // The editor tests below derive their expected positions from the 21, 8 and 200 passed here:
    // rows are 21 pixels high, the name editor starts at x 8, and the value editor starts at x 200
    // - 5.
    void SetUp() override
    {
        ASSERT_NE(owner.Handle(), nullptr);
        owner.tabs = 0;
        owner.list = &list;
        ASSERT_TRUE(list.Create(true, owner.Handle(), 21, 10, 10, 520, 300, 8, 200));
        Pump();
    }
    // Clears the list and unhooks it from the owner before the fixture's list is destroyed, so the
    // shared owner never holds a pointer to a dead list in the next test.
    void TearDown() override
    {
        list.Clear();
        owner.list = nullptr;
        Pump();
    }
    // Overwrites any callbacks the row carried with counting ones. It registers the row under the
    // key "Software\Test\" followed by the row's name, which the first test reads back.
    int Add(NValueRow row)
    {
        row.onChange = [this](NValueList&) { ++changes; };
        row.onButton = [this](NValueList&) { ++buttons; };
        return list.AddRow(row, L"Software\\Test\\" + row.name);
    }
    // Gives the vertical centre of the row's rectangle, so clicks land inside the row whatever its
    // height.
    int MidY(int row) const
    {
        const RECT r = list.RowRect(row);
        return (r.top + r.bottom) / 2;
    }
    // Places the x coordinate 2 pixels into the image cell, and 20 pixels into the name cell
    // (clear of the image), so a test can choose which part of the row a press hits.
    int ImageX(int row) const { return list.RowCells(row).image.left + 2; }
    int NameX(int row) const { return list.RowCells(row).name.left + 20; }
};

OwnerWindow* ValueListTest::s_owner = nullptr;

TEST_F(ValueListTest, AddRowKeepsRowKeyAndListItemText)
{
    // The list box item text is "name: value" for a plain row and the name alone for a heading.
    // Out-of-range indexes give a null row and an empty key.
    const int row = Add(MakeRow(nrkPlain, L"Bitrate", L"128 kbps"));
    Add(MakeRow(nrkHeading, L"Options", L""));
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Key(row), L"Software\\Test\\Bitrate");
    wchar_t text[64] = {};
    SendMessageW(list.Window(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Bitrate: 128 kbps");
    SendMessageW(list.Window(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Options");
    EXPECT_EQ(list.Row(5), nullptr);
    EXPECT_EQ(list.Key(-1), L"");
}

// A press toggles a check row on its image always; elsewhere in the row only
// when the row is already selected and has no row button.
TEST_F(ValueListTest, CheckRowPressTogglesByPlaceAndSelection)
{
    struct Case {
        bool selectedFirst;
        bool hasButton;
        bool onImage;
        bool toggles;
    };
    // Each entry is {selectedFirst, hasButton, onImage, toggles}. For example, {true, true, false,
    // false} is a selected row with a button, pressed on its name: it does not toggle. The same
    // row pressed on its image, {true, true, true, true}, does toggle.
    const Case cases[] = {
        {false, false, false, false}, {false, false, true, true}, {true, false, false, true},
        {true, false, true, true},    {true, true, false, false}, {true, true, true, true},
    };
    for (const Case& c : cases) {
        // Rebuilds the list for each case so that every case starts from value "0" with no
        // selection or button left over from the previous one.
        list.Clear();
        ASSERT_TRUE(list.Create(true, owner.Handle(), 21, 10, 10, 520, 300, 8, 200));
        changes = 0;
        Add(MakeRow(nrkPlain, L"First", L"x"));
        NValueRow check = MakeRow(nrkCheck, L"Enabled", L"0");
        if (c.hasButton) check.buttonText = L"More";
        const int row = Add(check);
        // When the check row is not meant to be selected first, row 0 is selected instead, so the
        // click itself moves the selection.
        list.SelectRow(c.selectedFirst ? row : 0);
        Click(list.Window(), c.onImage ? ImageX(row) : NameX(row), MidY(row));
        // Streams the three flags so that a failure names its case.
        EXPECT_EQ(list.IsChecked(row), c.toggles) << c.selectedFirst << c.hasButton << c.onImage;
        EXPECT_EQ(changes, c.toggles ? 1 : 0);
        // Whatever the case, the press makes the check row the current row.
        EXPECT_EQ(list.CurrentRow(), row);
        EXPECT_EQ(list.Row(row)->value, c.toggles ? L"1" : L"0");
    }
}

TEST_F(ValueListTest, SelectedCheckRowTogglesBackAndForthAnywhere)
{
    // The row starts with an empty value. After checking and unchecking, the expected value is the
    // empty string again rather than "0". x 400 lies in the value column, away from the image.
    const int row = Add(MakeRow(nrkCheck, L"Enabled", L""));
    list.SelectRow(row);
    Click(list.Window(), 400, MidY(row));
    EXPECT_TRUE(list.IsChecked(row));
    Click(list.Window(), 400, MidY(row));
    EXPECT_FALSE(list.IsChecked(row));
    EXPECT_EQ(list.Row(row)->value, L"");
    EXPECT_EQ(changes, 2);
}

TEST_F(ValueListTest, DisabledCheckRowIgnoresSpaceAndClicks)
{
    NValueRow check = MakeRow(nrkCheck, L"Locked", L"1");
    check.disabled = true;
    const int row = Add(check);
    list.SelectRow(row);
    // The list needs the keyboard focus for the Space key to reach it.
    SetFocus(list.Window());
    Key(list.Window(), VK_SPACE);
    Click(list.Window(), ImageX(row), MidY(row));
    Click(list.Window(), NameX(row), MidY(row));
    EXPECT_TRUE(list.IsChecked(row));
    EXPECT_EQ(list.Row(row)->value, L"1");
    // Neither the key nor either click may change the value or fire onChange.
    EXPECT_EQ(changes, 0);
}

TEST_F(ValueListTest, SpaceTogglesEnabledCheckRow)
{
    const int row = Add(MakeRow(nrkCheck, L"Enabled", L"0"));
    list.SelectRow(row);
    SetFocus(list.Window());
    Key(list.Window(), VK_SPACE);
    EXPECT_TRUE(list.IsChecked(row));
    EXPECT_EQ(changes, 1);
}

TEST_F(ValueListTest, RadioGroupSelectionByClickAndSpace)
{
    // The expectations below read these values as follows: the magnitude names the group, and a
    // minus sign marks the chosen row. "Other group" belongs to group 2, so it is untouched by
    // clicks in group 3.
    const int a = Add(MakeRow(nrkRadio, L"Low", L"-3"));
    const int other = Add(MakeRow(nrkRadio, L"Other group", L"-2"));
    const int b = Add(MakeRow(nrkRadio, L"Medium", L"3"));
    const int c = Add(MakeRow(nrkRadio, L"High", L"3"));
    // Positions count only the rows of group 3: Low is 0, Medium is 1 and High is 2. The row of
    // group 2 is skipped.
    EXPECT_EQ(list.SelectedRadioPosition(3), 0);

    // Clicking High's image moves the minus sign from Low to High and fires onChange exactly once.
    Click(list.Window(), ImageX(c), MidY(c));
    EXPECT_EQ(list.Row(a)->value, L"3");
    EXPECT_EQ(list.Row(b)->value, L"3");
    EXPECT_EQ(list.Row(c)->value, L"-3");
    EXPECT_EQ(list.Row(other)->value, L"-2");
    EXPECT_EQ(list.SelectedRadioPosition(3), 2);
    EXPECT_EQ(list.SelectedRadioPosition(2), 0);
    EXPECT_EQ(changes, 1);

    // A press on a selected radio row keeps it selected.
    Click(list.Window(), NameX(c), MidY(c));
    EXPECT_EQ(list.Row(c)->value, L"-3");

    // Space on the selected Medium row chooses it in the same way a click does.
    list.SelectRow(b);
    SetFocus(list.Window());
    Key(list.Window(), VK_SPACE);
    EXPECT_EQ(list.Row(b)->value, L"-3");
    EXPECT_EQ(list.Row(c)->value, L"3");
    EXPECT_EQ(list.SelectedRadioPosition(3), 1);
    EXPECT_TRUE(list.IsChecked(b));
    EXPECT_FALSE(list.IsChecked(c));

    // Unchecking the chosen row leaves no row of group 3 marked. The test expects position 0 in
    // that case as well.
    list.SetChecked(false, b);
    EXPECT_EQ(list.Row(b)->value, L"3");
    EXPECT_EQ(list.SelectedRadioPosition(3), 0);
}

TEST_F(ValueListTest, DropListIndexAndSetIndex)
{
    NValueRow drop = MakeRow(nrkFixedDrop, L"Quality", L"Unknown");
    drop.entries = {L"Low", L"Medium", L"High"};
    const int row = Add(drop);
    // "Unknown" is not one of the entries, so the index falls back to 0.
    EXPECT_EQ(list.DropListIndex(row), 0);
    list.SetDropListIndex(2, row);
    EXPECT_EQ(list.Row(row)->value, L"High");
    EXPECT_EQ(list.DropListIndex(row), 2);
    list.SetDropListIndex(7, row);  // outside the entries: ignored
    EXPECT_EQ(list.Row(row)->value, L"High");
    // A row index outside the list also gives 0.
    EXPECT_EQ(list.DropListIndex(99), 0);
}

TEST_F(ValueListTest, FixedDropListEditorSelectsValueAndReportsChanges)
{
    NValueRow drop = MakeRow(nrkFixedDrop, L"Quality", L"Medium");
    drop.entries = {L"Low", L"Medium", L"High"};
    const int row = Add(drop);
    list.SelectRow(row);
    // Selecting a fixed drop row opens a combo box as the editor, with its current selection
    // matching the row's value ("Medium" is entry 1) and with the focus.
    const HWND combo = list.EditorWindow();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), combo);
    // The user picks "High": the combo box tells its parent.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE notification
    // itself, the way a user's pick would arrive.
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(list.Row(row)->value, L"High");
    EXPECT_EQ(changes, 1);
    // Committing closes the editor and keeps the value the combo box reported.
    list.CommitEdit();
    EXPECT_EQ(list.EditorWindow(), nullptr);
    EXPECT_EQ(list.DropListIndex(row), 2);
}

TEST_F(ValueListTest, UpOnFirstRowLeavesNothingSelected)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Someone"));
    Add(MakeRow(nrkText, L"Title", L"Something"));
    list.SelectRow(row);
    ASSERT_NE(list.EditorWindow(), nullptr);
    // selectionChanges counts selection reports. The test expects Up on the first row to produce
    // exactly one report and to leave no row selected in the list box.
    const int before = list.selectionChanges;
    Key(list.EditorKeyWindow(), VK_UP);
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_EQ(list.EditorWindow(), nullptr);
    EXPECT_EQ(SendMessageW(list.Window(), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(list.selectionChanges, before + 1);
    // Clearing the selection this way closes the editor without changing the value.
    EXPECT_EQ(list.Row(row)->value, L"Someone");
}

TEST_F(ValueListTest, ListKeysMoveBetweenRows)
{
    // Starts with no row selected, so the first Down selects row 0.
    for (int i = 0; i < 40; ++i) Add(MakeRow(nrkPlain, L"Row " + std::to_wstring(i), L"v"));
    SetFocus(list.Window());
    Key(list.Window(), VK_DOWN);
    EXPECT_EQ(list.CurrentRow(), 0);
    Key(list.Window(), VK_DOWN);
    EXPECT_EQ(list.CurrentRow(), 1);
    Key(list.Window(), VK_END);
    EXPECT_EQ(list.CurrentRow(), 39);
    Key(list.Window(), VK_DOWN);
    EXPECT_EQ(list.CurrentRow(), 39);
    Key(list.Window(), VK_HOME);
    EXPECT_EQ(list.CurrentRow(), 0);
    RECT client = {};
    GetClientRect(list.Window(), &client);
    // A page is the number of whole rows the client area holds. For example, a 294-pixel client
    // with 21-pixel rows gives 14. Page Down from row 0 should land on that row.
    const int page = client.bottom / list.RowHeight();
    Key(list.Window(), VK_NEXT);
    EXPECT_EQ(list.CurrentRow(), page);
    Key(list.Window(), VK_PRIOR);
    EXPECT_EQ(list.CurrentRow(), 0);
    Key(list.Window(), VK_PRIOR);
    EXPECT_EQ(list.CurrentRow(), 0);
    // Five pages are more than 40 rows, so the last press stops at row 39.
    for (int i = 0; i < 5; ++i) Key(list.Window(), VK_NEXT);
    EXPECT_EQ(list.CurrentRow(), 39);
    // Left and Right do not move between rows.
    Key(list.Window(), VK_LEFT);
    Key(list.Window(), VK_RIGHT);
    EXPECT_EQ(list.CurrentRow(), 39);
}

TEST_F(ValueListTest, TabGoesToTheOwner)
{
    Add(MakeRow(nrkPlain, L"Row", L"v"));
    const int textRow = Add(MakeRow(nrkText, L"Text", L"v"));
    SetFocus(list.Window());
    // Tab is counted by the owner whether the focus is in the list or, after selecting the text
    // row, in its editor.
    Key(list.Window(), VK_TAB);
    EXPECT_EQ(owner.tabs, 1);
    list.SelectRow(textRow);
    Key(list.EditorKeyWindow(), VK_TAB);
    EXPECT_EQ(owner.tabs, 2);
}

TEST_F(ValueListTest, EnterStoresTextAndReturnsFocusToList)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Old"));
    Add(MakeRow(nrkText, L"Title", L"T"));
    list.SelectRow(row);
    const HWND edit = list.EditorWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    // start and end are given values that EM_GETSEL must overwrite, so the check proves the call
    // filled them in.
    DWORD start = 1, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // The selection 0..3 covers all of "Old", so typing replaces the old value.
    EXPECT_EQ(end, 3u);  // the whole value selected
    Type(edit, L"New");
    EXPECT_EQ(list.Row(row)->value, L"New");  // changes reach the row while editing
    EXPECT_GE(changes, 1);
    // Enter closes and destroys the edit box, returns the focus to the list and keeps the row
    // current.
    Key(edit, VK_RETURN);
    EXPECT_EQ(list.Row(row)->value, L"New");
    EXPECT_EQ(list.EditorWindow(), nullptr);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(GetFocus(), list.Window());
    EXPECT_EQ(list.CurrentRow(), row);
}

TEST_F(ValueListTest, DownStoresTextAndMovesToNextRow)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Old"));
    const int next = Add(MakeRow(nrkText, L"Title", L"T"));
    list.SelectRow(row);
    Type(list.EditorKeyWindow(), L"Band");
    // Down commits the typed text and opens an editor on the next row, with the focus in it and
    // that row's value as its text.
    Key(list.EditorKeyWindow(), VK_DOWN);
    EXPECT_EQ(list.Row(row)->value, L"Band");
    EXPECT_EQ(list.CurrentRow(), next);
    EXPECT_EQ(list.EditedRow(), next);
    EXPECT_EQ(WindowText(list.EditorWindow()), L"T");
    EXPECT_EQ(GetFocus(), list.EditorKeyWindow());
}

TEST_F(ValueListTest, FocusLeavingTheListCommits)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Old"));
    list.SelectRow(row);
    const HWND edit = list.EditorWindow();
    SetWindowTextW(edit, L"Typed");
    // The focus moves to another control of the owner. Pump lets the focus messages run, and they
    // commit and close the editor.
    SetFocus(owner.other);
    Pump();
    EXPECT_EQ(list.Row(row)->value, L"Typed");
    EXPECT_EQ(list.EditorWindow(), nullptr);
}

TEST_F(ValueListTest, ClickOnAnotherRowCommitsAndEditsIt)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Old"));
    const int next = Add(MakeRow(nrkText, L"Title", L"T"));
    list.SelectRow(row);
    SetWindowTextW(list.EditorWindow(), L"Clicked away");
    // x 30 lies in the name column of the next row. The click commits the first row and opens the
    // editor on the row it hit.
    Click(list.Window(), 30, MidY(next));
    EXPECT_EQ(list.Row(row)->value, L"Clicked away");
    EXPECT_EQ(list.CurrentRow(), next);
    EXPECT_EQ(list.EditedRow(), next);
}

TEST_F(ValueListTest, EditorGeometryFollowsValueColumnAndRowButton)
{
    NValueRow text = MakeRow(nrkText, L"Folder", L"C:\\Music");
    text.buttonText = L"Browse";
    const int row = Add(text);
    list.SelectRow(row);
    ASSERT_NE(list.EditorWindow(), nullptr);
    ASSERT_NE(list.RowButtonWindow(), nullptr);
    RECT editor = {}, button = {}, client = {};
    GetWindowRect(list.EditorWindow(), &editor);
    GetWindowRect(list.RowButtonWindow(), &button);
    // Converting the two corners of a RECT as two POINTs turns screen coordinates into list client
    // coordinates.
    MapWindowPoints(nullptr, list.Window(), reinterpret_cast<POINT*>(&editor), 2);
    MapWindowPoints(nullptr, list.Window(), reinterpret_cast<POINT*>(&button), 2);
    GetClientRect(list.Window(), &client);
    // 200 is the value x given to Create, and the editor starts 5 pixels to the left of it.
    EXPECT_EQ(editor.left, 200 - 5);
    EXPECT_EQ(button.right, client.right);
    EXPECT_EQ(editor.right, button.left - 1);  // width - value x + 4 from value x - 5, less the button
    const RECT r = list.RowRect(row);
    // Rows and editor may differ in height, so the test compares their centres.
    EXPECT_EQ((editor.top + editor.bottom) / 2, (r.top + r.bottom) / 2);
}

TEST_F(ValueListTest, RowButtonCopiesValueAndCallsBack)
{
    NValueRow text = MakeRow(nrkText, L"Folder", L"C:\\Music");
    text.buttonText = L"Browse";
    const int row = Add(text);
    list.SelectRow(row);
    SetWindowTextW(list.EditorWindow(), L"D:\\Audio");
    changes = 0;
    // BM_CLICK makes the button report a click. The text typed into the editor must reach the
    // row's value, and onButton must be called.
    SendMessageW(list.RowButtonWindow(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(list.Row(row)->value, L"D:\\Audio");
}

TEST_F(ValueListTest, DisabledRowOpensNoEditor)
{
    NValueRow text = MakeRow(nrkText, L"Fixed", L"v");
    text.disabled = true;
    text.buttonText = L"Go";
    const int row = Add(text);
    list.SelectRow(row);
    EXPECT_EQ(list.CurrentRow(), row);
    // A disabled row can still be selected, but it opens neither an editor nor its row button.
    EXPECT_EQ(list.EditorWindow(), nullptr);
    EXPECT_EQ(list.RowButtonWindow(), nullptr);
}

TEST_F(ValueListTest, EditableDropListCompletesAndDropsCompletionOnLeaving)
{
    NValueRow drop = MakeRow(nrkEditDrop, L"Genre", L"");
    drop.entries = {L"Ambient", L"Blues", L"Bluegrass", L"Rock"};
    const int row = Add(drop);
    list.SelectRow(row);
    const HWND field = list.EditorKeyWindow();
    ASSERT_NE(field, nullptr);
    // For an editable drop row, keys go to the combo box's own edit field, not to the combo window
    // that EditorWindow returns.
    ASSERT_NE(field, list.EditorWindow());  // the combo box's edit field
    EXPECT_EQ(GetFocus(), field);

    Type(field, L"b");
    // "b" completes to "Blues", which comes before "Bluegrass". The completed tail 1..5 is left
    // selected, so the next key replaces it.
    EXPECT_EQ(WindowText(field), L"Blues");
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 5u);

    Type(field, L"luEG");
    // After "Blu", "E" still matches "Blues". "G" then switches to "Bluegrass", with the tail 5..9
    // selected.
    EXPECT_EQ(WindowText(field), L"Bluegrass");
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 9u);

    SetFocus(owner.other);
    Pump();
    // Each completion puts the entry itself into the field, so the typed part takes the entry's case.
    EXPECT_EQ(list.Row(row)->value, L"Blueg");
    EXPECT_EQ(list.EditorWindow(), nullptr);
}

TEST_F(ValueListTest, EditableDropListCompletionAcceptedByEnter)
{
    NValueRow drop = MakeRow(nrkEditDrop, L"Genre", L"");
    drop.entries = {L"Ambient", L"Rock"};
    const int row = Add(drop);
    list.SelectRow(row);
    Type(list.EditorKeyWindow(), L"r");
    // Enter keeps the whole completion: "r" completed to "Rock".
    Key(list.EditorKeyWindow(), VK_RETURN);
    EXPECT_EQ(list.Row(row)->value, L"Rock");
    EXPECT_EQ(GetFocus(), list.Window());
}

TEST_F(ValueListTest, TypingWithoutMatchLeavesText)
{
    NValueRow drop = MakeRow(nrkEditDrop, L"Genre", L"");
    drop.entries = {L"Ambient", L"Rock"};
    const int row = Add(drop);
    list.SelectRow(row);
    Type(list.EditorKeyWindow(), L"zz");
    // With no matching entry, the field and the value keep exactly what was typed.
    EXPECT_EQ(WindowText(list.EditorKeyWindow()), L"zz");
    EXPECT_EQ(list.Row(row)->value, L"zz");
}

TEST_F(ValueListTest, MultiLineRowKeepsEnterAndMovesOnlyFromEdgeLines)
{
    Add(MakeRow(nrkText, L"Before", L"b"));
    // The stored value uses a bare "\r" between lines. The edit box is expected to show "\r\n"
    // instead.
    NValueRow notes = MakeRow(nrkText, L"Comment", L"one\rtwo");
    notes.lineCount = 3;
    const int row = Add(notes);
    Add(MakeRow(nrkText, L"After", L"a"));
    list.SelectRow(row);
    const HWND edit = list.EditorWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE);
    RECT r = {};
    GetWindowRect(edit, &r);
    // The editor is three rows of 21 pixels high, with one pixel of slack.
    EXPECT_GE(r.bottom - r.top, 3 * 21 - 1);
    EXPECT_EQ(WindowText(edit), L"one\r\ntwo");

    // Caret at the end (last line): Enter inserts a line break and the editor stays.
    SendMessageW(edit, EM_SETSEL, 8, 8);
    // The test sends a key-down, a WM_CHAR and a key-up directly, as a real key press produces
    // them. 0xC0000001 sets the key-up's previous-state and transition bits, with a repeat count
    // of 1.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(edit, WM_CHAR, L'\r', 1);
    SendMessageW(edit, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    Pump();
    EXPECT_EQ(list.EditorWindow(), edit);
    EXPECT_EQ(WindowText(edit), L"one\r\ntwo\r\n");

    // Up from a line that is not the first stays in the editor.
    SendMessageW(edit, EM_SETSEL, 6, 6);
    Key(edit, VK_UP);
    EXPECT_EQ(list.CurrentRow(), row);
    // With text selected, even the first line keeps Up.
    SendMessageW(edit, EM_SETSEL, 0, 2);
    Key(edit, VK_UP);
    EXPECT_EQ(list.CurrentRow(), row);
    // From the first line with nothing selected, Up moves to the row above.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    Key(edit, VK_UP);
    EXPECT_EQ(list.CurrentRow(), row - 1);
    // The value is stored as the edit box holds it, with "\r\n" line breaks.
    EXPECT_EQ(list.Row(row)->value, L"one\r\ntwo\r\n");
}

TEST_F(ValueListTest, MultiLineEditorIsMovedUpAtTheBottom)
{
    // Thirteen rows fill the list, so the four-line row sits near the bottom of the client area.
    for (int i = 0; i < 13; ++i) Add(MakeRow(nrkPlain, L"Row", L"v"));
    NValueRow notes = MakeRow(nrkText, L"Comment", L"x");
    notes.lineCount = 4;
    const int row = Add(notes);
    list.SelectRow(row);
    RECT editor = {}, client = {};
    GetWindowRect(list.EditorWindow(), &editor);
    MapWindowPoints(nullptr, list.Window(), reinterpret_cast<POINT*>(&editor), 2);
    GetClientRect(list.Window(), &client);
    // The editor must fit inside the client area and stay four full rows (4 × 21 pixels) high.
    EXPECT_LE(editor.bottom, client.bottom);
    EXPECT_EQ(editor.bottom - editor.top, 4 * 21);
}

TEST_F(ValueListTest, NameEditingRenamesAndReopensValueEditor)
{
    const int row = Add(MakeRow(nrkText, L"Artist", L"Someone"));
    list.SelectRow(row);
    // A null suggestion list with true gives a plain edit box over the name column. Its bounds, 8
    // to 200 - 3, come from the values given to Create.
    list.EditName(nullptr, true);
    const HWND nameEdit = list.EditorWindow();
    ASSERT_NE(nameEdit, nullptr);
    EXPECT_EQ(WindowText(nameEdit), L"Artist");
    RECT r = {};
    GetWindowRect(nameEdit, &r);
    MapWindowPoints(nullptr, list.Window(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.right, 200 - 3);
    Type(nameEdit, L"Performer");
    EXPECT_EQ(list.Row(row)->name, L"Artist");  // names change on commit only
    Key(nameEdit, VK_RETURN);
    EXPECT_EQ(list.Row(row)->name, L"Performer");
    // namesEdited records each row whose name was committed.
    ASSERT_EQ(list.namesEdited.size(), 1u);
    EXPECT_EQ(list.namesEdited[0], row);
    EXPECT_EQ(list.EditedRow(), row);  // the value editor is open again
    EXPECT_EQ(WindowText(list.EditorWindow()), L"Someone");
    EXPECT_EQ(GetFocus(), list.EditorKeyWindow());
}

TEST_F(ValueListTest, NameEditingFromFixedSuggestions)
{
    const int row = Add(MakeRow(nrkText, L"Album", L"A"));
    list.SelectRow(row);
    const std::vector<std::wstring> names = {L"Artist", L"Album", L"Composer"};
    // With a suggestion list, the name editor is a combo box, preselected on the row's current
    // name ("Album" is entry 1).
    list.EditName(&names, false);
    const HWND combo = list.EditorWindow();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    // Here no CBN_SELCHANGE is sent, so the commit itself must pick up the combo box's selection,
    // "Composer".
    list.CommitEdit();
    EXPECT_EQ(list.Row(row)->name, L"Composer");
    ASSERT_EQ(list.namesEdited.size(), 1u);
}

TEST_F(ValueListTest, RightClickSelectsAndAsksForContextMenu)
{
    Add(MakeRow(nrkPlain, L"One", L"1"));
    const int row = Add(MakeRow(nrkPlain, L"Two", L"2"));
    RightClick(list.Window(), 50, MidY(row));
    EXPECT_EQ(list.CurrentRow(), row);
    ASSERT_EQ(list.contextMenus.size(), 1u);
    // The context menu is requested at the click point converted to screen coordinates.
    POINT expected = {50, MidY(row)};
    ClientToScreen(list.Window(), &expected);
    EXPECT_EQ(list.contextMenus[0].x, expected.x);
    EXPECT_EQ(list.contextMenus[0].y, expected.y);
}

TEST_F(ValueListTest, ScrollingCarriesTheEditorWithItsRow)
{
    for (int i = 0; i < 40; ++i) Add(MakeRow(nrkText, L"Row " + std::to_wstring(i), L"v"));
    list.SelectRow(3);
    RECT before = {}, after = {};
    GetWindowRect(list.EditorWindow(), &before);
    // SB_ENDSCROLL follows the line scroll, as it does when a real scroll bar is used. Then Pump
    // lets the list reposition the editor.
    SendMessageW(list.Window(), WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageW(list.Window(), WM_VSCROLL, SB_ENDSCROLL, 0);
    Pump();
    GetWindowRect(list.EditorWindow(), &after);
    // The editor moves up by exactly one row and stays on row 3.
    EXPECT_EQ(before.top - after.top, list.RowHeight());
    EXPECT_EQ(list.EditedRow(), 3);
    // The wheel over the editor scrolls the list.
    const int top = static_cast<int>(SendMessageW(list.Window(), LB_GETTOPINDEX, 0, 0));
    // A negative wheel delta scrolls toward the end of the list, so the top index must grow.
    SendMessageW(list.EditorKeyWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    Pump();
    EXPECT_GT(SendMessageW(list.Window(), LB_GETTOPINDEX, 0, 0), top);
}

TEST_F(ValueListTest, FocusFromOutsideStartsEditing)
{
    Add(MakeRow(nrkPlain, L"Plain", L"p"));
    const int row = Add(MakeRow(nrkText, L"Text", L"t"));
    list.SelectRow(row);
    // When the focus leaves, the editor closes. When the focus returns to the list, an editor
    // opens on the current text row and takes the focus.
    SetFocus(owner.other);
    Pump();
    EXPECT_EQ(list.EditorWindow(), nullptr);
    SetFocus(list.Window());
    Pump();
    EXPECT_EQ(list.EditedRow(), row);
    EXPECT_EQ(GetFocus(), list.EditorKeyWindow());
}

// A change callback that moves on (here: to the next row) closes the editor
// while the edit box is still reporting the typed character.
TEST_F(ValueListTest, CallbackThatCommitsWhileTypingIsSafe)
{
    // This row is added without Add, so it keeps its own onChange. The callback moves to row 1
    // once the row's value has two or more characters.
    NValueRow text = MakeRow(nrkText, L"Code", L"");
    text.onChange = [](NValueList& l) {
        if (l.Row(0)->value.size() >= 2) l.SelectRow(1);
    };
    list.AddRow(text);
    Add(MakeRow(nrkText, L"Next", L"n"));
    list.SelectRow(0);
    const HWND first = list.EditorWindow();
    // The second character triggers the move, so the edit box that reported "ab" is destroyed
    // during its own change notification.
    Type(first, L"ab");
    EXPECT_EQ(list.Row(0)->value, L"ab");
    EXPECT_EQ(list.CurrentRow(), 1);
    EXPECT_FALSE(IsWindow(first));
    // Typing then goes on in row 1's new editor.
    Type(list.EditorKeyWindow(), L"c");
    EXPECT_EQ(list.Row(1)->value, L"c");
}

// The pixels of a row as the list shows it on the screen.
std::vector<DWORD> RowPixels(HWND list, const RECT& row)
{
    // Copies the row's rectangle from the list window's DC into a compatible bitmap, then reads it
    // back as 32-bit pixels.
    const int width = row.right - row.left, height = row.bottom - row.top;
    NWindowDC screen(list);
    NMemoryDC memory(screen.Get());
    NBitmap copy(CreateCompatibleBitmap(screen.Get(), width, height));
    {
        NSelect select(memory.Get(), copy.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), row.left, row.top, SRCCOPY);
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down DIB, so pixel rows come out in screen order.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    GetDIBits(memory.Get(), copy.Get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST_F(ValueListTest, TwoLineValueShowsFirstLineAndEllipsis)
{
    // All three rows share the name "Comment", so any difference in pixels comes from the value
    // alone.
    const int twoLines = Add(MakeRow(nrkPlain, L"Comment", L"First line\rSecond line"));
    const int shown = Add(MakeRow(nrkPlain, L"Comment", L"First line..."));
    const int other = Add(MakeRow(nrkPlain, L"Comment", L"First line"));
    // RDW_UPDATENOW finishes painting before the screen is read.
    RedrawWindow(list.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<DWORD> a = RowPixels(list.Window(), list.RowRect(twoLines));
    // A value holding "\r" must draw exactly like a row whose value is literally its first line
    // followed by "...".
    EXPECT_EQ(a, RowPixels(list.Window(), list.RowRect(shown)));
    EXPECT_NE(a, RowPixels(list.Window(), list.RowRect(other)));
}

TEST_F(ValueListTest, IndexesOutsideRowsAreIgnored)
{
    Add(MakeRow(nrkCheck, L"One", L"1"));
    list.SetChecked(false, 3);
    list.SetChecked(false, -2);
    // Selecting a row that does not exist leaves no row current.
    list.SelectRow(5);
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_FALSE(list.IsChecked(9));
    // The out-of-range SetChecked calls must leave row 0, stored as "1", checked.
    EXPECT_TRUE(list.IsChecked(0));
}

TEST(ValueListScaling, DialogUnitsAndRowPositionsScaleWithScreenDpi)
{
    // 144 is 1.5 times 96. This test builds its own owner window rather than using the fixture's.
    NSetScreenDpi(144);
    OwnerWindow owner;
    ASSERT_TRUE(owner.Open());
    RecordingList list;
    owner.list = &list;
    ASSERT_TRUE(list.Create(false, owner.Handle(), 21, 5, 5, 200, 120, 6, 100));
    // 21 × 144 / 96 = 31.5, which the list reports as a row height of 32. The list box item height
    // matches.
    EXPECT_EQ(list.RowHeight(), 32);
    NValueRow row;
    row.kind = nrkCheck;
    row.name = L"Scaled";
    row.checkX = 20;
    // The upper 16 bits hold 22 and the lower 16 bits hold 4. The test expects only the lower part
    // to become 6.
    row.nameX = (22u << 16) | 4u;
    list.AddRow(row);
    // checkX is scaled as well: 20 × 1.5 = 30.
    EXPECT_EQ(list.Row(0)->checkX, 30);
    EXPECT_EQ(list.Row(0)->nameX, (22u << 16) | 6u);  // only the lower 16 bits scale
    EXPECT_EQ(SendMessageW(list.Window(), LB_GETITEMHEIGHT, 0, 0), 32);
    list.Clear();
    owner.list = nullptr;
    owner.Close();
    NSetScreenDpi(0);
}

}  // namespace

namespace {

// A value list on a dialog: dialog units come from the dialog, and Tab, passed
// on to the owner, lets the dialog manager move the focus on.
class ListDialog : public NWindow {
public:
    // Created in OnInitialise at 7, 7, size 150 × 80. The test below expects this to match
    // MapDialogRect of {7, 7, 157, 87}.
    NValueList list;
    HWND button = nullptr;
    void OnInitialise() override
    {
        list.Create(false, Handle(), 21, 7, 7, 150, 80, 4, 60);
        NValueRow row;
        row.kind = nrkCheck;
        row.name = L"Check";
        list.AddRow(row);
        // The push button has WS_TABSTOP and the IDOK id, so it is the dialog manager's next focus
        // target after the list.
        button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 200, 60,
                                 22, Handle(), reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    }
    void OnDestroy() override { list.Clear(); }
    // Passes every dialog message to the list's filter.
    LRESULT MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        return list.MessageFilter(message, wParam, lParam, handled);
    }
};

TEST(ValueListOnDialog, DialogUnitsAndTabThroughTheDialogManager)
{
    // Builds a dialog template in WORDs, which gives the WORD alignment the format requires. The
    // template has no controls.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));
    auto* t = reinterpret_cast<DLGTEMPLATE*>(words.data());
    t->style = WS_POPUP | WS_VISIBLE;
    t->cx = 200;
    t->cy = 160;
    // Three zero WORDs follow the header: no menu, the default dialog class and an empty title.
    // The insert may reallocate, so the template pointer is taken from words.data() again below.
    words.insert(words.end(), {0, 0, 0});
    ListDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(words.data()), nullptr));
    RECT expected = {7, 7, 157, 87};
    MapDialogRect(dialog.Handle(), &expected);
    RECT actual = {};
    GetWindowRect(dialog.list.Window(), &actual);
    MapWindowPoints(nullptr, dialog.Handle(), reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);

    SetForegroundWindow(dialog.Handle());
    SetFocus(dialog.list.Window());
    // The Tab key-down goes straight to the list, which passes Tab on to its owner.
    SendMessageW(dialog.list.Window(), WM_KEYDOWN, VK_TAB, 1);
    MSG msg;
    // Five rounds each drain the queue. Each message goes through IsDialogMessageW first, so the
    // dialog manager can move the focus.
    for (int i = 0; i < 5; ++i)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageW(dialog.Handle(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
    EXPECT_EQ(GetFocus(), dialog.button);
    dialog.Close();
}

}  // namespace
