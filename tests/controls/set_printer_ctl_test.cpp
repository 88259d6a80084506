// The printer naming list in a real window: the controls in its cells, typing into them, the
// share boxes, Tab from cell to cell, and what reading a row at Next accepts.
#include "controls/set_printer_ctl.h"

#include "test_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace setup::controls;
using namespace controls_test;

namespace {

// The fixture attaches CMySetPrinterCtl to a real report view, with captions for its four columns
// and three ports to offer. The refused-character callback records which field refused, and which
// window had the focus when the warning came.
class SetPrinterCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        hwnd = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
                               10, 10, 460, 200, window.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        // The font is set before Attach, and the cell controls are laid over rows drawn in it.
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        ASSERT_TRUE(list.Attach(hwnd));
        list.SetColumnCaptions({"Printer", "Port", "Default", "Share"});
        list.SetPorts({"LPT1:", "FILE:", "USB001"});
        list.OnRefusedCharacter([this](NameField field) {
            warnings.push_back(field);
            focusAtWarning.push_back(GetFocus());
        });
    }
    void TearDown() override {
        if (hwnd) DestroyWindow(hwnd);
    }

    void Add(const char* name, const char* port, bool isDefault, bool shared, const char* share) {
        // The record fields are, in order, printer name, port name, default flag, shared flag and
        // share name.
        ASSERT_TRUE(list.AddRow({name, port, isDefault, shared, share}));
    }
    // Each character as the keyboard gives it to the focused edit.
    void Type(HWND edit, const std::string& text) {
        // The cast keeps characters above 127 from becoming a negative wParam.
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        window.Pump();
    }
    static std::string Text(HWND window) {
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static bool Checked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static bool Bordered(HWND edit) { return (GetWindowLongPtrA(edit, GWL_STYLE) & WS_BORDER) != 0; }
    static int Selected(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }
    bool Focus(HWND cell) {
        // The test window is brought to the foreground before SetFocus, and the result reports
        // whether the cell really holds the focus, so tests assert it instead of assuming it.
        SetForegroundWindow(window.hwnd);
        SetFocus(cell);
        window.Pump();
        return GetFocus() == cell;
    }
    // BM_CLICK presses and releases the button, so the list sees the same click notification a
    // mouse click produces.
    static void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
    // Whether the cell lies over its row (the list moves the cells with their rows).
    bool OverRow(HWND cell, int row) const {
        RECT item{};
        item.left = LVIR_BOUNDS;
        SendMessageA(hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
        RECT at{};
        GetWindowRect(cell, &at);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&at), 2);
        // The middle is taken from the cell's top plus half the row's height, not the cell's own
        // height, so the check works whatever height the cell has; both row edges count as inside.
        const int middle = (at.top + at.top + (item.bottom - item.top)) / 2;
        return middle >= item.top && middle <= item.bottom;
    }

    TestWindow window;
    HWND hwnd = nullptr;
    CMySetPrinterCtl list;
    std::vector<NameField> warnings;
    std::vector<HWND> focusAtWarning;
};

TEST_F(SetPrinterCtlTest, EachRowGetsItsCellsFromTheRecord) {
    Add("Office", "FILE:", true, false, "");
    Add("Laser", "COM1:", false, true, "laser");  // a port the list does not offer
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 2);

    EXPECT_EQ(Text(list.NameEdit(0)), "Office");
    // FILE: is the second offered port, so its combo index is 1.
    EXPECT_EQ(Selected(list.PortList(0)), 1);
    EXPECT_TRUE(Checked(list.DefaultBox(0)));
    EXPECT_FALSE(Checked(list.ShareBox(0)));
    // An unshared row's share-name edit is disabled and drawn without a border.
    EXPECT_FALSE(IsWindowEnabled(list.ShareEdit(0)));
    EXPECT_FALSE(Bordered(list.ShareEdit(0)));

    EXPECT_EQ(Selected(list.PortList(1)), 0);  // not listed: the first port
    EXPECT_FALSE(Checked(list.DefaultBox(1)));
    EXPECT_TRUE(Checked(list.ShareBox(1)));
    EXPECT_TRUE(IsWindowEnabled(list.ShareEdit(1)));
    EXPECT_TRUE(Bordered(list.ShareEdit(1)));
    EXPECT_EQ(Text(list.ShareEdit(1)), "LASER");  // share names are upper case

    // Cells reads the cell controls back, so the unlisted COM1: comes back as the port the combo
    // shows, LPT1:.
    const SET_PRINTER_ROW cells = list.Cells(1);
    EXPECT_EQ(cells.printerName, "Laser");
    EXPECT_EQ(cells.portName, "LPT1:");
    EXPECT_TRUE(cells.isShared);
    EXPECT_EQ(cells.shareName, "LASER");

    for (int row = 0; row < 2; ++row)
        for (HWND cell : {list.NameEdit(row), list.PortList(row), list.DefaultBox(row), list.ShareBox(row)}) {
            // Every cell control is a child of the list view itself and sits over its own row.
            EXPECT_EQ(GetParent(cell), hwnd);
            EXPECT_TRUE(OverRow(cell, row)) << "row " << row;
        }
    EXPECT_EQ(list.NameEdit(2), nullptr);

    // The handle is kept to show that Reset destroys the cell windows, not just the list's items.
    const HWND cellOfRow1 = list.ShareEdit(1);
    list.Reset();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindow(cellOfRow1));
}

TEST_F(SetPrinterCtlTest, RefusedCharactersGoAsTheyAreTypedOrPasted) {
    Add("", "LPT1:", false, true, "");
    HWND name = list.NameEdit(0);
    ASSERT_TRUE(Focus(name));
    // The comma is refused as it is typed, so one warning is raised; the focus is still on the
    // name edit during the warning and after it.
    Type(name, "Office,1");
    EXPECT_EQ(Text(name), "Office1");
    ASSERT_EQ(warnings, std::vector<NameField>{NameField::Printer});
    EXPECT_EQ(focusAtWarning[0], name);
    EXPECT_EQ(GetFocus(), name);

    // Pasted into the middle: every refused character goes at once, with one warning.
    SendMessageA(name, EM_SETSEL, 6, 6);
    // Inserted after "Office" in "Office1": "!", "\" and "," are refused and " A/B" is kept, so
    // there is one more warning, not one per character. The caret ends at 6 + 4 = 10.
    SendMessageA(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!\\ A/B,"));
    window.Pump();
    EXPECT_EQ(Text(name), "Office A/B1");
    EXPECT_EQ(warnings.size(), 2u);
    DWORD start = 0, end = 0;
    SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 10u);  // after what was kept of the paste

    // A share name refuses its own set; "!" is fine there.
    HWND share = list.ShareEdit(0);
    ASSERT_TRUE(Focus(share));
    // In the share name "/" is refused and "!" kept, and letters become upper case: "a/b!" becomes
    // "AB!".
    Type(share, "a/b!");
    EXPECT_EQ(Text(share), "AB!");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[2], NameField::Share);
    EXPECT_EQ(GetFocus(), share);
}

TEST_F(SetPrinterCtlTest, NamesKeepToTheirLimits) {
    const std::string longName(230, 'n');
    // The 230-character name is cut to 220, and "PRINTERS9" is cut to the 8-character share limit,
    // "PRINTERS".
    Add(longName.c_str(), "LPT1:", false, true, "PRINTERS9");
    EXPECT_EQ(Text(list.NameEdit(0)).size(), 220u);
    EXPECT_EQ(Text(list.ShareEdit(0)), "PRINTERS");
    // Typing on at the limit adds nothing.
    ASSERT_TRUE(Focus(list.NameEdit(0)));
    SendMessageA(list.NameEdit(0), EM_SETSEL, 220, 220);
    Type(list.NameEdit(0), "x");
    EXPECT_EQ(Text(list.NameEdit(0)).size(), 220u);
    ASSERT_TRUE(Focus(list.ShareEdit(0)));
    SendMessageA(list.ShareEdit(0), EM_SETSEL, 8, 8);
    Type(list.ShareEdit(0), "X");
    EXPECT_EQ(Text(list.ShareEdit(0)), "PRINTERS");

    // On Windows 9x the name stops at 31.
    list.SetNameLimit(kPrinterNameLimit9x);
    Add(longName.c_str(), "LPT1:", false, false, "");
    EXPECT_EQ(Text(list.NameEdit(1)).size(), 31u);
}

TEST_F(SetPrinterCtlTest, TheShareBoxFreesTheShareNameAndTheServerLocksAll) {
    Add("Office", "LPT1:", false, false, "OFFICE");
    Add("Laser", "LPT1:", false, false, "LASER");
    HWND box = list.ShareBox(0);
    HWND edit = list.ShareEdit(0);
    SetForegroundWindow(window.hwnd);
    // Checking the share box enables the share edit, gives it a border and the focus, and selects
    // all of "OFFICE" (0 to 6) so typing replaces it.
    Click(box);
    window.Pump();
    EXPECT_TRUE(Checked(box));
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_TRUE(Bordered(edit));
    EXPECT_EQ(GetFocus(), edit);
    // start is preset to 1 so the check proves EM_GETSEL wrote 0.
    DWORD start = 1, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);  // the whole name, ready to be typed over
    Click(box);
    window.Pump();
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_FALSE(Bordered(edit));

    // ShareAll(true) checks every share box and disables it, enables every share edit and leaves
    // the focus in the last row's edit; ShareAll(false) unchecks the boxes, enables them and
    // disables the edits.
    list.ShareAll(true);
    window.Pump();
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(Checked(list.ShareBox(row)));
        EXPECT_FALSE(IsWindowEnabled(list.ShareBox(row)));
        EXPECT_TRUE(IsWindowEnabled(list.ShareEdit(row)));
    }
    EXPECT_EQ(GetFocus(), list.ShareEdit(1));  // the last one
    list.ShareAll(false);
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(Checked(list.ShareBox(row)));
        EXPECT_TRUE(IsWindowEnabled(list.ShareBox(row)));
        EXPECT_FALSE(IsWindowEnabled(list.ShareEdit(row)));
    }
}

TEST_F(SetPrinterCtlTest, TabWalksThroughTheCellsRowByRow) {
    Add("Office", "LPT1:", false, true, "OFFICE");
    Add("Laser", "LPT1:", false, false, "");  // its share name is disabled: Tab passes it by
    // Five cells per row in reading order; row 1's share edit is disabled, so the order ends at
    // its share box.
    const std::vector<HWND> order = {list.NameEdit(0), list.PortList(0),  list.DefaultBox(0), list.ShareBox(0),
                                     list.ShareEdit(0), list.NameEdit(1), list.PortList(1),  list.DefaultBox(1),
                                     list.ShareBox(1)};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        // Each adjacent pair is checked in both directions, Tab and Shift+Tab.
        EXPECT_EQ(GetNextDlgTabItem(window.hwnd, order[i], FALSE), order[i + 1]) << "after cell " << i;
        EXPECT_EQ(GetNextDlgTabItem(window.hwnd, order[i + 1], TRUE), order[i]) << "before cell " << i + 1;
    }
    // The list itself is no stop of its own: Tab from outside lands in the first cell.
    EXPECT_EQ(GetNextDlgTabItem(window.hwnd, nullptr, FALSE), order[0]);
}

TEST_F(SetPrinterCtlTest, ReadingARowRefusesSameNamesAndMakesShareNamesUnique) {
    Add("Office", "LPT1:", false, true, "LASER");
    // "Office" and "office" count as the same name, so while they clash, reading fails for every
    // row, not only the two that clash.
    Add("office", "FILE:", true, true, "LASER");
    Add("Laser", "USB001", false, true, "laser");
    SET_PRINTER_ROW row;
    EXPECT_FALSE(list.ReadRow(0, "Office", row));
    EXPECT_FALSE(list.ReadRow(2, "Laser", row));  // any two rows alike stop every row

    // After renaming row 1 (spaces and tabs around the name are trimmed), every read succeeds. The
    // first row to use LASER keeps it; later clashes get the next unused number, LASER1 then
    // LASER2, and the new name is written back into the share edit.
    SetWindowTextA(list.NameEdit(1), " \tOffice 2 ");
    ASSERT_TRUE(list.ReadRow(0, "Office", row));
    EXPECT_EQ(row.shareName, "LASER");
    ASSERT_TRUE(list.ReadRow(1, "office", row));
    EXPECT_EQ(row.printerName, "Office 2");  // trimmed
    EXPECT_EQ(row.portName, "FILE:");
    EXPECT_TRUE(row.isDefault);
    EXPECT_EQ(row.shareName, "LASER1");
    EXPECT_EQ(Text(list.ShareEdit(1)), "LASER1");
    ASSERT_TRUE(list.ReadRow(2, "Laser", row));
    EXPECT_EQ(row.shareName, "LASER2");

    // An unshared row offers no share name, and clashes with none.
    Click(list.ShareBox(0));
    ASSERT_TRUE(list.ReadRow(0, "Office", row));
    EXPECT_FALSE(row.isShared);
    EXPECT_EQ(row.shareName, "");
    // Row 3 does not exist, so reading it fails.
    EXPECT_FALSE(list.ReadRow(3, "", row));
}

TEST_F(SetPrinterCtlTest, CellsFollowTheirRowsWhenTheListScrolls) {
    for (int i = 0; i < 10; ++i) Add(("Printer " + std::to_string(i)).c_str(), "LPT1:", false, false, "");
    // Ten rows do not fit in the 200-pixel view, so scrolling row 9 into view moves the top row
    // down; every name edit, including those of rows scrolled out of view, must still line up with
    // its row.
    SendMessageA(hwnd, LVM_ENSUREVISIBLE, 9, FALSE);
    window.Pump();
    const int top = static_cast<int>(SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 0);  // the list did scroll
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(OverRow(list.NameEdit(row), row)) << row;

    // A cell reached by Tab brings its row back into view.
    ASSERT_TRUE(Focus(list.NameEdit(0)));
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0), 0);
    EXPECT_TRUE(OverRow(list.NameEdit(0), 0));
}

}  // namespace
