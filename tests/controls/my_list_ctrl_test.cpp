// The check-box list as a person uses it: a real list view in a real window, driven by the
// mouse and key messages a click or a key press produces, read back through its interface.
#include "controls/my_list_ctrl.h"

#include "test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace setup::controls;
using namespace controls_test;

namespace {

class MyListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        // LVS_SINGLESEL allows at most one selected row, so Selected() can read it with a single
        // LVM_GETNEXTITEM; LVS_SHOWSELALWAYS keeps the selection drawn even when the view lacks
        // focus.
        hwnd = CreateWindowExA(0, WC_LISTVIEWA, "",
                               WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                               10, 10, 400, 300, window.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        // The header test clicks column 0, and ListText reads columns 0 and 1, so the view needs
        // at least two columns; three are inserted to match the three texts AddRow takes.
        for (int c = 0; c < 3; ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 120;
            column.pszText = const_cast<char*>("column");
            SendMessageA(hwnd, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
        }
        ASSERT_TRUE(list.Attach(hwnd));
        // The parent window receives the list view's notifications; this forwards them to the
        // control's OnNotify, so clicks, header clicks and tooltip requests reach the control.
        window.notify = [this](NMHDR* h, LRESULT& r) { return list.OnNotify(h, r); };
    }
    void TearDown() override {
        window.notify = nullptr;
        // Cleared before the view is destroyed, so notifications the view sends while it is being
        // destroyed no longer reach OnNotify through this hook.
        if (hwnd) DestroyWindow(hwnd);
    }

    // Rows named "r0", "r1" ... with values 0, 1 ... and descriptions "about r0" ...
    void Fill(bool checkBoxes, std::vector<std::uint16_t> states) {
        // The capacity is exactly the number of states, so any AddRow after Fill fails;
        // CheckAllCapacityAndRowsBeyondTheList relies on this.
        ASSERT_TRUE(list.InitList(window.hwnd, static_cast<int>(states.size()), checkBoxes, true, true));
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string name = "r" + std::to_string(i);
            // Row i gets the value i, so Values() tells which original row sits where, and the
            // second and third column texts stay empty.
            ASSERT_TRUE(list.AddRow(name.c_str(), "", "", states[i], static_cast<std::uint32_t>(i)));
            ASSERT_TRUE(list.SetRowDescription(static_cast<int>(i), ("about " + name).c_str()));
        }
    }

    // LVM_GETITEMRECT reads the wanted rectangle kind from left (here the label) and overwrites
    // the RECT with the row's client coordinates; a zero return means no such row and fails the
    // test before any click is sent.
    void Click(int row) {
        RECT r{};
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickAt(int x, int y) {
        // Both messages are sent, not posted, so the view handles down and up before they return;
        // Pump then processes whatever they posted.
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        window.Pump();
    }
    void Key(WPARAM key) {
        // Sent messages skip TranslateMessage, so the WM_CHAR a real space press would produce is
        // sent by hand. The key-up lParam 0xC0000001 sets the previous-state and transition bits
        // with a repeat count of 1, as a real release does.
        SendMessageA(hwnd, WM_KEYDOWN, key, 1);
        if (key == VK_SPACE) SendMessageA(hwnd, WM_CHAR, ' ', 1);
        SendMessageA(hwnd, WM_KEYUP, key, 0xC0000001);
        window.Pump();
    }

    std::vector<std::uint16_t> States() const {
        std::vector<std::uint16_t> s;
        // The walk stops at the first null from GetRow, so it relies on GetRow returning null past
        // the last row, which CheckAllCapacityAndRowsBeyondTheList checks.
        for (int i = 0; list.GetRow(i); ++i) s.push_back(list.GetRow(i)->state);
        return s;
    }
    std::vector<std::uint32_t> Values() const {
        std::vector<std::uint32_t> v;
        for (int i = 0; list.GetRow(i); ++i) v.push_back(list.GetRow(i)->value);
        return v;
    }
    int Selected() const {
        // Searching from -1 starts at the first row; the result is the selected row or -1 when
        // none is selected.
        return static_cast<int>(SendMessageA(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    std::string ListText(int row, int column) const {
        // cchTextMax bounds the copy to the buffer; the texts these tests read are a few
        // characters long.
        char buffer[64] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessageA(hwnd, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    // Members are built in order and destroyed in reverse, so the test window exists before the
    // list view is created and outlives the control.
    TestWindow window;
    HWND hwnd = nullptr;
    CMyListCtrl list;
};

using S = std::vector<std::uint16_t>;

// Fill gives states {0, 1, 3, 2}: a click toggles rows in state 0 or 1 and leaves the fixed states
// 2 and 3 alone.
TEST_F(MyListCtrlTest, CheckBoxesToggleByClickAndSpace) {
    Fill(true, {0, 1, 3, 2});
    Click(0);
    EXPECT_EQ(States(), (S{1, 1, 3, 2}));
    EXPECT_EQ(Selected(), 0);
    Click(1);  // a checked row unchecks
    EXPECT_EQ(States(), (S{1, 0, 3, 2}));
    Click(2);  // fixed rows keep their state
    Click(3);
    EXPECT_EQ(States(), (S{1, 0, 3, 2}));
    // Each click reports its row's description through the parent, fixed rows included, even when
    // the click changed nothing.
    EXPECT_EQ(window.descriptions, (std::vector<std::string>{"about r0", "about r1", "about r2", "about r3"}));

    // Row 0 was checked by the first click, so this click unchecks it and leaves the focus on row
    // 0.
    Click(0);                 // back to 0, focus on row 0
    // In check-box mode an arrow key only moves focus and selection; the check does not follow as
    // it does in single choice.
    Key(VK_DOWN);             // focus moves, nothing changes
    EXPECT_EQ(States(), (S{0, 0, 3, 2}));
    Key(VK_SPACE);            // toggles the focused row
    EXPECT_EQ(States(), (S{0, 1, 3, 2}));
    Key(VK_SPACE);
    EXPECT_EQ(States(), (S{0, 0, 3, 2}));
    // Only state 1 counts as checked; the fixed rows in states 2 and 3 do not, so the result is
    // -1.
    EXPECT_EQ(list.GetCheckedRow(), -1);
}

// In single choice a click or an arrow key checks the newly selected row and unchecks the old one.
// A click or space on the row already checked keeps it checked, and the fixed row 3 keeps its
// state throughout.
TEST_F(MyListCtrlTest, SingleChoiceCheckFollowsClicksAndArrows) {
    Fill(false, {0, 1, 0, 3});
    Click(0);
    EXPECT_EQ(States(), (S{1, 0, 0, 3}));
    Click(0);  // stays checked
    EXPECT_EQ(States(), (S{1, 0, 0, 3}));
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(States(), (S{0, 1, 0, 3}));
    Key(VK_DOWN);
    EXPECT_EQ(States(), (S{0, 0, 1, 3}));
    EXPECT_EQ(list.GetCheckedRow(), 2);
    Key(VK_UP);
    EXPECT_EQ(list.GetCheckedRow(), 1);
    Key(VK_SPACE);  // space on the checked row keeps it
    EXPECT_EQ(States(), (S{0, 1, 0, 3}));
}

TEST_F(MyListCtrlTest, ClickBelowTheRowsDoesNothing) {
    Fill(true, {0, 0});
    // The point lies inside the 300-pixel-high view but below both rows, so no row is hit: no
    // state changes and no description is reported.
    ClickAt(50, 280);
    EXPECT_EQ(States(), (S{0, 0}));
    EXPECT_TRUE(window.descriptions.empty());
}

TEST_F(MyListCtrlTest, RowWithoutDescriptionReportsNothing) {
    // Built without SetRowDescription: the click still checks the row, but there is nothing to
    // report.
    ASSERT_TRUE(list.InitList(window.hwnd, 1, true, true, true));
    ASSERT_TRUE(list.AddRow("plain", "", "", 0, 7));
    Click(0);
    EXPECT_EQ(list.GetCheckedRow(), 0);
    EXPECT_TRUE(window.descriptions.empty());
}

TEST_F(MyListCtrlTest, CheckAllCapacityAndRowsBeyondTheList) {
    Fill(true, {0, 1, 2, 3});
    list.CheckAll(true);
    EXPECT_EQ(States(), (S{1, 1, 2, 3}));
    list.CheckAll(false);
    EXPECT_EQ(States(), (S{0, 0, 2, 3}));

    // Fill set the capacity to 4, so the fifth row is refused by both the records and the view,
    // and the view's item count stays at 4.
    EXPECT_FALSE(list.AddRow("extra", "", "", 0, 9));  // capacity used up: not added
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_FALSE(list.SetRowTooltip(4, "x"));
    EXPECT_FALSE(list.SetRowDescription(-1, "x"));
    EXPECT_EQ(list.GetRow(4), nullptr);

    // Clear empties both the view and the records. AddRow works again afterwards without a new
    // InitList, and the refilled row in state 1 becomes the checked row 0.
    list.Clear();
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(list.GetRow(0), nullptr);
    EXPECT_TRUE(list.AddRow("again", "", "", 1, 1));  // a refill after Clear
    EXPECT_EQ(list.GetCheckedRow(), 0);
}

// Texts "b", "a", "C", "a" carry values 0 to 3, and column 1 holds the same index as text. The
// first header click sorts by byte order, so upper case comes first: C(2), a(1), a(3), b(0). The
// second click reverses the order, but the two "a" rows keep their relative order: b(0), a(1),
// a(3), C(2).
TEST_F(MyListCtrlTest, HeaderClickSortsAndFlips) {
    ASSERT_TRUE(list.InitList(window.hwnd, 4, true, true, true));
    const char* names[] = {"b", "a", "C", "a"};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.AddRow(names[i], std::to_string(i).c_str(), "", 0, i));
    list.SetRowDescription(0, "the b row");
    // In check-box mode this checks the "b" row; after the sort that row is last, still checked
    // and still carrying its description.
    Click(0);  // check "b" before sorting: its state moves with it

    HWND header = reinterpret_cast<HWND>(SendMessageA(hwnd, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT r{};
    // The header's own rectangle for column 0 is in header client coordinates, which is where the
    // mouse messages to the header window are aimed.
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
    auto clickHeader = [&] {
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(header, WM_LBUTTONUP, 0, at);
        window.Pump();
    };
    // The header reports the click to the list view, which passes a column-click notification to
    // the parent, and so through the hook to OnNotify.
    clickHeader();
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{2, 1, 3, 0}));
    // ListText reads the view itself, not the records, so these checks show the view's items were
    // reordered with the records; row 3's column 1 text "0" is the original "b" row.
    EXPECT_EQ(ListText(0, 0), "C");
    EXPECT_EQ(ListText(3, 1), "0");
    EXPECT_EQ(list.GetRow(3)->state, kRowChecked);
    EXPECT_EQ(list.GetRow(3)->description, "the b row");
    clickHeader();
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{0, 1, 3, 2}));  // equal texts keep their order
    EXPECT_EQ(ListText(0, 0), "b");
}

TEST_F(MyListCtrlTest, TooltipGivesTextAndReportsDescription) {
    Fill(true, {0, 0});
    list.SetRowTooltip(1, std::string(100, 't').c_str());
    // The buffer starts as "old", so the checks show OnNotify overwrites it: with the cut tooltip
    // for a real row, and with an empty string for a missing row.
    char buffer[260] = "old";
    NMLVGETINFOTIPA tip{};
    tip.hdr.hwndFrom = hwnd;
    tip.hdr.idFrom = 0;
    tip.hdr.code = LVN_GETINFOTIPA;
    tip.pszText = buffer;
    tip.cchTextMax = sizeof buffer;
    tip.iItem = 1;
    // The notification is sent straight to the parent, as the view would send it, so it reaches
    // OnNotify through the hook.
    SendMessageA(window.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    // The 100-character tooltip comes back cut to its first 80 characters, and asking for it also
    // reports row 1's description.
    EXPECT_EQ(std::string(buffer), std::string(80, 't'));
    EXPECT_EQ(window.descriptions, (std::vector<std::string>{"about r1"}));
    tip.iItem = 5;  // no such row: empty text, nothing reported
    SendMessageA(window.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(std::string(buffer), "");
    EXPECT_EQ(window.descriptions.size(), 1u);
}

TEST_F(MyListCtrlTest, DrawsRowsItself) {
    // Row 0 in state 0 is selected by the click, and row 1 in state 2 is a fixed row.
    // WM_PRINTCLIENT paints the client area into the canvas's device context, where pixels can be
    // read back.
    Fill(true, {0, 2});
    Click(0);  // selected: highlight background
    Canvas canvas(400, 300);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    RECT row0{}, row1{};
    row0.left = row1.left = LVIR_LABEL;
    SendMessageA(hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row0));
    SendMessageA(hwnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
    // The sampled pixel is one pixel in from the right and on the bottom line of the label, clear
    // of the text, so it shows the row background: highlight for the selected row, window colour
    // for the other.
    EXPECT_EQ(canvas.At(row0.right - 2, row0.bottom - 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(row1.right - 2, row1.bottom - 1), GetSysColor(COLOR_WINDOW));
    // The greyed row's text is in the grey text colour.
    int grey = 0;
    for (int y = row1.top; y < row1.bottom; ++y)
        for (int x = row1.left; x < row1.right; ++x) grey += canvas.At(x, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_GT(grey, 0);
}

TEST_F(MyListCtrlTest, DoubleClickIsTwoClicks) {
    // What a double click delivers: down, up, double click, up.
    for (bool checkBoxes : {true, false}) {
        // Each pass calls Fill again with two unchecked rows and double-clicks row 1.
        Fill(checkBoxes, {0, 0});
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageA(hwnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
        SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
        window.Pump();
        // The two presses each act as a click. In check-box mode, row 1 is toggled on and then off
        // again, so it ends unchecked. In single choice, the second click lands on a row already
        // checked, so row 1 stays checked.
        EXPECT_EQ(States(), checkBoxes ? (S{0, 0}) : (S{0, 1})) << (checkBoxes ? "check boxes" : "single choice");
    }
}

TEST_F(MyListCtrlTest, DisabledListDrawsOnButtonFace) {
    Fill(true, {1});
    EnableWindow(hwnd, FALSE);
    Canvas canvas(400, 300);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    RECT row{};
    row.left = LVIR_LABEL;
    SendMessageA(hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The same background spot as in DrawsRowsItself; with the view disabled it holds the
    // button-face colour instead of the window colour.
    EXPECT_EQ(canvas.At(row.right - 2, row.bottom - 1), GetSysColor(COLOR_BTNFACE));
    // The view is re-enabled so the fixture tears down an enabled view.
    EnableWindow(hwnd, TRUE);
}

TEST_F(MyListCtrlTest, CheckImagesByModeAndState) {
    struct Case {
        bool checkBoxes, rightAlign, enabled;
        // Each bitmap in the test module draws its images in solid colours, so a single pixel
        // inside a row's icon rectangle tells which image was drawn for that row.
        COLORREF unchecked, checked;  // the images of the two rows
    } cases[] = {
        {true, false, true, RGB(255, 0, 0), RGB(0, 255, 0)},        // CHECK_BMP
        {true, true, true, RGB(128, 64, 0), RGB(64, 128, 0)},       // CHECK_BMP_R
        {false, false, true, RGB(200, 100, 50), RGB(50, 200, 100)},  // RADIO_BMP
        {true, false, false, RGB(0, 255, 255), RGB(0, 255, 255)},    // disabled: image 3 everywhere
    };
    for (const Case& c : cases) {
        // Each case reinitialises the same control, loading the bitmaps from the test executable's
        // own module, and adds a row in each of the two states.
        ASSERT_TRUE(list.InitList(window.hwnd, 2, c.checkBoxes, true, false, GetModuleHandleA(nullptr), c.rightAlign));
        list.AddRow("off", "", "", kRowUnchecked, 0);
        list.AddRow("on", "", "", kRowChecked, 1);
        // The enabled state is set per case and restored at the end of the loop, so the next case
        // starts enabled.
        EnableWindow(hwnd, c.enabled);
        Canvas canvas(400, 300);
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
        for (int row = 0; row < 2; ++row) {
            RECT icon{};
            icon.left = LVIR_ICON;
            SendMessageA(hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&icon));
            // The icon rectangle's corner plus 8 pixels lands inside the image, away from its
            // edges.
            EXPECT_EQ(canvas.At(icon.left + 8, icon.top + 8), row ? c.checked : c.unchecked)
                << "row " << row << " check boxes " << c.checkBoxes << " right " << c.rightAlign;
        }
        EnableWindow(hwnd, TRUE);
    }
}

TEST_F(MyListCtrlTest, MissingBitmapLeavesRowsWithoutImages) {
    // The module handle given is one without these bitmaps, so image loading fails. The row must
    // still be added, painting must still complete, and the row must stay checked.
    ASSERT_TRUE(list.InitList(window.hwnd, 1, true, true, true, GetModuleHandleA("kernel32.dll")));
    ASSERT_TRUE(list.AddRow("row", "", "", kRowChecked, 0));
    Canvas canvas(400, 300);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(list.GetCheckedRow(), 0);
}

TEST_F(MyListCtrlTest, DestroyedListLeavesAnEmptyControl) {
    Fill(true, {1});
    DestroyWindow(hwnd);
    // The handle is cleared so TearDown does not destroy the view a second time.
    hwnd = nullptr;
    // After its window is destroyed, the control reports no window, no rows and no checked row.
    EXPECT_EQ(list.Window(), nullptr);
    EXPECT_EQ(list.GetRow(0), nullptr);
    EXPECT_EQ(list.GetCheckedRow(), -1);
}

}  // namespace

namespace {

// The dark pixels of a row, relative to the leftmost one.
std::vector<std::pair<int, int>> RowInk(const Canvas& canvas, const RECT& row, int width) {
    // A pixel counts as ink when all three channels are below 100. first starts at the full width,
    // so with no ink the result is simply empty.
    std::vector<std::pair<int, int>> ink;
    int first = width;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.At(x, y);
            if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) {
                ink.emplace_back(x, y);
                first = std::min(first, x);
            }
        }
    // Shifting by the leftmost ink column lets two rows painted at different horizontal positions
    // be compared by the shape of their text alone.
    for (auto& point : ink) point.first -= first;
    return ink;
}

// On a right-to-left page the rows read right to left: "?ab" shows as "ab?" would in a
// left-to-right list (a Hebrew question keeps its mark at its end, the left).
TEST_F(MyListCtrlTest, RowsOfAMirroredListReadRightToLeft) {
    // paint builds its own list view, mirrored when asked, with one 200-pixel column and no
    // header. It attaches a second control and routes notifications to it while painting, with the
    // canvas in right-to-left layout for a mirrored view.
    constexpr int kWidth = 400, kHeight = 300;
    auto paint = [&](const char* text, bool mirrored) {
        HWND other = CreateWindowExA(mirrored ? WS_EX_LAYOUTRTL : 0, WC_LISTVIEWA, "",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 10, 10, kWidth, kHeight,
                                     window.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 200;
        SendMessageA(other, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        CMyListCtrl rows;
        EXPECT_TRUE(rows.Attach(other));
        window.notify = [&rows](NMHDR* h, LRESULT& r) { return rows.OnNotify(h, r); };
        // The capacity is one row, and the view's parent window is the same test window.
        EXPECT_TRUE(rows.InitList(window.hwnd, 1, true, false, false));
        EXPECT_TRUE(rows.AddRow(text, "", "", kRowUnchecked, 0));
        Canvas canvas(kWidth, kHeight);
        if (mirrored) SetLayout(canvas.dc(), LAYOUT_RTL);
        SendMessageA(other, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
        SetLayout(canvas.dc(), 0);
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendMessageA(other, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        auto ink = RowInk(canvas, row, kWidth);
        // The hook captured the local control by reference; it is pointed back at the fixture's
        // control before the local one goes out of scope when the lambda returns.
        window.notify = [this](NMHDR* h, LRESULT& r) { return list.OnNotify(h, r); };
        DestroyWindow(other);
        return ink;
    };
    const auto ltr = paint("ab?", false);
    const auto rtl = paint("?ab", true);
    // Requiring ink on the left-to-right side keeps the equality from passing on two empty
    // results.
    ASSERT_FALSE(ltr.empty());
    EXPECT_EQ(rtl, ltr);
}

}  // namespace
