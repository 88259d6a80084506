// The TCP/IP port page in a real window: its two edits placed by the description and held to
// their lengths while typing, and Next finishing the page with its command whatever was typed.
#include "pages/network/tcpip_port_page.h"

#include "pages/copy/page_fixture.h"
#include "pages/network/tcpip_port_page_ids.h"

#include <string>

using namespace page_test;

namespace {

// The NEW section places the address edit at 200,120 and the port-name edit at 200,160, each 180
// wide. ADDRESS_ONLY has no FIXED_EDIT_PORTNAME, so no placement is given for the name edit.
const char* const kConfigure =
    "[ADD_TCPIP_PORT.NEW]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_EDIT_IP = EDIT.IP\n"
    "FIXED_EDIT_PORTNAME = EDIT.PORT\nFIXED_NEXT = NEXT.PORT\n"
    "[EDIT.IP]\nPOSITION = 200,120\nSIZE = 180,22\n"
    "[EDIT.PORT]\nPOSITION = 200,160\nSIZE = 180,22\n"
    "[NEXT.PORT]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = SET_PRINTER.NAME\n"
    // Without a port name field.
    "[ADD_TCPIP_PORT.ADDRESS_ONLY]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_EDIT_IP = EDIT.IP\n"
    "FIXED_NEXT = NEXT.PORT\n";

class TcpIpPortPageTest : public PageTest {
protected:
    // Writes the description and starts the program each time, so a test calls Show once.
    CAddTcpIpPortDlg& Show(const char* section = "ADD_TCPIP_PORT.NEW") {
        WriteMedium(kConfigure);
        Start();
        CAddTcpIpPortDlg& page = Open<CAddTcpIpPortDlg>(section);
        page.Enter({});
        Pump();
        return page;
    }
    HWND Item(CAddTcpIpPortDlg& page, int id) { return GetDlgItem(page.Window(), id); }
    // Typed key by key, as the edit receives it from the keyboard.
    void TypeInto(HWND edit, const std::string& text) {
        SetFocus(edit);
        // One WM_CHAR per character, with a repeat count of 1. The edit's length limit applies to
        // keyboard input; text set through SetWindowText would bypass it.
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        Pump();
    }
    // Converts the control's screen rectangle into the parent's client coordinates, passing the
    // RECT as two points.
    static RECT RectIn(HWND control, HWND parent) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

// The address keeps 15 of the 17 characters typed, and the name keeps 32 of 35. The checks below
// tie these counts to kAddressLimit and kPortNameLimit.
TEST_F(TcpIpPortPageTest, TheEditsStandWhereTheDescriptionSaysAndTakeNoMoreThanTheirLimit) {
    CAddTcpIpPortDlg& page = Show();
    const struct {
        int id;
        int top;
        std::string typed;
        std::string kept;
    } fields[] = {
        {IDC_TCPIP_PORT_PAGE_IP, 120, "127.100.100.200.7", "127.100.100.200"},
        {IDC_TCPIP_PORT_PAGE_NAME, 160, "IP_127.100.100.200_office_printer_2", "IP_127.100.100.200_office_printe"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.id);
        HWND edit = Item(page, field.id);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(IsWindowVisible(edit));
        const RECT r = RectIn(edit, page.Window());
        EXPECT_EQ(r.left, 200);
        EXPECT_EQ(r.top, field.top);
        EXPECT_EQ(r.right - r.left, 180);

        TypeInto(edit, field.typed);
        EXPECT_EQ(WindowText(edit), field.kept);
    }
    EXPECT_EQ(WindowText(Item(page, IDC_TCPIP_PORT_PAGE_IP)).size(),
              static_cast<std::size_t>(CAddTcpIpPortDlg::kAddressLimit));
    EXPECT_EQ(WindowText(Item(page, IDC_TCPIP_PORT_PAGE_NAME)).size(),
              static_cast<std::size_t>(CAddTcpIpPortDlg::kPortNameLimit));
    Screenshot("tcpip_port");
}

// Only the address edit has its key in ADDRESS_ONLY, so the name edit stays hidden.
TEST_F(TcpIpPortPageTest, AFieldWithoutItsKeyIsHidden) {
    CAddTcpIpPortDlg& page = Show("ADD_TCPIP_PORT.ADDRESS_ONLY");
    EXPECT_TRUE(IsWindowVisible(Item(page, IDC_TCPIP_PORT_PAGE_IP)));
    EXPECT_FALSE(IsWindowVisible(Item(page, IDC_TCPIP_PORT_PAGE_NAME)));
}

// The page makes no port and passes nothing on: Next only finishes it, once per visit.
TEST_F(TcpIpPortPageTest, NextFinishesWithTheCommandWhateverWasTyped) {
    const struct {
        const char* name;
        const char* ip;
        const char* port;
    } cases[] = {
        {"both fields empty", "", ""},
        {"both filled", "127.0.0.40", "IP_127.0.0.40"},
    };
    CAddTcpIpPortDlg& page = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.Enter({});
        services_.posted.clear();
        // SetWindowTextA bypasses the limits, which do not matter here: what is typed has no
        // effect on Next.
        SetWindowTextA(Item(page, IDC_TCPIP_PORT_PAGE_IP), c.ip);
        SetWindowTextA(Item(page, IDC_TCPIP_PORT_PAGE_NAME), c.port);

        // Two presses post a single command, because Next finishes the page only once per visit.
        SendMessageA(Item(page, IDC_TCPIP_PORT_PAGE_NEXT), BM_CLICK, 0, 0);
        SendMessageA(Item(page, IDC_TCPIP_PORT_PAGE_NEXT), BM_CLICK, 0, 0);
        Pump();
        ASSERT_EQ(services_.posted.size(), 1u);
        EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
        EXPECT_EQ(services_.posted[0].Param(1), "SET_PRINTER.NAME");
        // Nothing typed is passed on in the command's second parameter, and no port is marked
        // chosen.
        EXPECT_EQ(services_.posted[0].Param(2), "");
        EXPECT_FALSE(global_->PortChosen());
    }
}

}  // namespace
