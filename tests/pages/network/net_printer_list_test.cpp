// The network printer list page in a real window over the stand-in modules: the search fills
// the list with the printers of this model, a click on a row chooses one, and Next makes its
// port the current port.
#include "pages/network/net_printer_list.h"

#include "network/net_printer.h"
#include "pages/copy/page_fixture.h"
#include "pages/network/net_printer_list_ids.h"

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

using namespace page_test;

namespace {

// The list page with a search window (threaded search), and pages that differ only in where
// the list's column captions come from.
const char* const kConfigure =
    "[SELECT_NET_PRINTER.LIST]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.LIST\n"
    "FIXED_CTL_LIST = LIST.PRINTERS\nFIXED_UPDATE = UPDATE.LIST\nSEARCH_DLG = SEARCH_AVI.WAIT\n"
    "[NEXT.LIST]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.AFTER\n"
    "[LIST.PRINTERS]\nPOSITION = 20,40\nSIZE = 600,300\nCOLUMN_NAME_0 = Printer\nCOLUMN_NAME_1 = Port\n"
    "[UPDATE.LIST]\nPOSITION = 20,370\nSIZE = 100,26\nNAME = Update\n"
    "[SEARCH_AVI.WAIT]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\n"
    "[SELECT_NET_PRINTER.FROM_BASE]\nBASE_ON = SELECT_NET_PRINTER.LIST\n"
    "[SELECT_NET_PRINTER.MISSING_SECTION]\nBASE_ON = SELECT_NET_PRINTER.LIST\nFIXED_CTL_LIST = LIST.NOT_THERE\n"
    "[SELECT_NET_PRINTER.NO_NAMES]\nBASE_ON = SELECT_NET_PRINTER.LIST\nFIXED_CTL_LIST = LIST.NO_NAMES\n"
    "[LIST.NO_NAMES]\nPOSITION = 20,40\nSIZE = 600,300\n"
    "[SELECT_NET_PRINTER.NO_LIST_KEY]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.LIST\n";

// One USB printer of model FS-1 on port USB001; the model matches the NET_ID_STRING that
// StartWithNetwork writes, which is why it is listed.
const char* const kUsbPrinter =
    "[USB]\nAvailable=1\nCount=1\n"
    "[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Simulated network printers: name and the description the model check reads.
std::string NetworkPrinters(const std::vector<std::pair<std::string, std::string>>& printers) {
    std::string text = "[NETWORK]\nCount=" + std::to_string(printers.size()) + "\n";
    for (std::size_t i = 0; i < printers.size(); ++i)
        text += "[NETWORK." + std::to_string(i) + "]\nName=" + printers[i].first + "\nMAC=0012AB34CD5" +
                std::to_string(i) + "\nIP=127.0.0." + std::to_string(20 + i) +
                "\nSubnet=255.0.0.0\nGateway=127.0.0.1\nDescription=" + printers[i].second + "\n";
    return text;
}

// lstrcpynA cuts the name and address to the size of their fields, terminator included; isMatched
// says whether the entry passes the model check.
FOUND_PRINTER Entry(const std::string& name, const std::string& address, bool matched) {
    FOUND_PRINTER entry;
    lstrcpynA(entry.name, name.c_str(), sizeof entry.name);
    lstrcpynA(entry.address, address.c_str(), sizeof entry.address);
    entry.isNetwork = 1;
    entry.isMatched = matched ? 1 : 0;
    return entry;
}

class NetPrinterListTest : public PageTest {
protected:
    void TearDown() override {
        // The pages wait for their searches, which use the network object.
        pages_.clear();
        network_.reset();
        PageTest::TearDown();
    }

    // The medium gets two module paths in the StandinDir folder and the model string FS-1; the
    // network object is built from global_ after Start and handed to the context so the pages can
    // reach it.
    void StartWithNetwork() {
        const std::string standins = StandinDir();
        WriteMedium(kConfigure, "SETIP_DLL = " + standins + "\\Setip.dll\nNETWORKMAN_DLL = " + standins +
                                    "\\KxNetMan.dll\n[NETWORK_PRINTER_INFO]\nNET_ID_STRING = FS-1\n");
        Start();
        ASSERT_NE(global_, nullptr);
        network_ = std::make_unique<CMyNetPrinter>(*global_);
        network_->LoadNetworkInfo("NETWORK_PRINTER_INFO");
        context_->network = network_.get();
    }

    // The page entered, its first search reported back.
    CNetPrinterListDlg& ShowSearched(const char* section = "SELECT_NET_PRINTER.LIST") {
        CNetPrinterListDlg& page = Open<CNetPrinterListDlg>(section);
        page.Enter({});
        // An EXPECT rather than an ASSERT, so the page is still returned when the search never
        // reports back.
        EXPECT_TRUE(PumpUntil([&] { return page.SearchesFinished() >= 1; }));
        Pump();
        return page;
    }

    static HWND List(CNetPrinterListDlg& page) { return GetDlgItem(page.Window(), IDC_NETLIST_LIST); }
    static HWND NextButton(CNetPrinterListDlg& page) { return GetDlgItem(page.Window(), IDC_NETLIST_NEXT); }
    static int RowCount(CNetPrinterListDlg& page) {
        return static_cast<int>(SendMessageA(List(page), LVM_GETITEMCOUNT, 0, 0));
    }
    static std::string Cell(CNetPrinterListDlg& page, int row, int column) {
        char text[300] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        // Texts longer than 299 characters are cut.
        SendMessageA(List(page), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // A click on the row as the mouse gives it, and the page's reading of the choice.
    void ClickRow(CNetPrinterListDlg& page, int row) {
        HWND list = List(page);
        SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        RECT r{};
        // For LVM_GETITEMRECT, left carries which part is wanted, LVIR_LABEL, and the call
        // overwrites the whole rectangle.
        r.left = LVIR_LABEL;
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        // The click lands in the middle of the row's label, as a mouse click would.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
        // Polls until Next is enabled, then pumps whatever is still pending.
        EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(NextButton(page)) != FALSE; }));
        Pump();
    }
    void PressNext(CNetPrinterListDlg& page) {
        SendMessageA(NextButton(page), BM_CLICK, 0, 0);
        Pump();
    }
    void PressUpdate(CNetPrinterListDlg& page) {
        // The number of finished searches is taken before the click, so the report of the new
        // search can be told apart from the earlier one.
        const int before = page.SearchesFinished();
        SendMessageA(GetDlgItem(page.Window(), IDC_NETLIST_UPDATE), BM_CLICK, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return page.SearchesFinished() > before; }));
        Pump();
    }
    // The header click that sorts the list by `column`.
    static void ClickHeader(CNetPrinterListDlg& page, int column) {
        HWND list = List(page);
        NMHEADERA click{};
        // Only hwndFrom, code and iItem are filled in; the rest of the NMHEADERA stays zero.
        click.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        click.hdr.code = HDN_ITEMCLICKA;
        click.iItem = column;
        SendMessageA(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    }
    int StandinCalls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : test_support::CrLfLines(test_support::ReadBytes(root_ + "\\calls.log")))
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::unique_ptr<CMyNetPrinter> network_;
};

TEST_F(NetPrinterListTest, TheOnlyUsbPrinterOfTheModelIsOneRowAndNextMakesItsPortCurrent) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    CNetPrinterListDlg& page = Open<CNetPrinterListDlg>("SELECT_NET_PRINTER.LIST");
    page.Enter({});
    // The search runs: nothing can be chosen until it reports back.
    EXPECT_FALSE(IsWindowEnabled(NextButton(page)));
    // While the search runs the whole page window is disabled, not only Next.
    EXPECT_FALSE(IsWindowEnabled(page.Window()));
    ASSERT_TRUE(PumpUntil([&] { return page.SearchesFinished() == 1; }));
    Pump();
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
    // After the search Next stays disabled until a row is chosen.
    EXPECT_FALSE(IsWindowEnabled(NextButton(page)));

    ASSERT_EQ(RowCount(page), 1);
    EXPECT_EQ(Cell(page, 0, 0), "PageTestMaker FS-1");
    EXPECT_EQ(Cell(page, 0, 1), "USB001");
    // -1 means no choice yet.
    EXPECT_EQ(page.SelectedIndex(), -1);
    Screenshot("net_printer_list");

    ClickRow(page, 0);
    EXPECT_EQ(page.SelectedIndex(), 0);
    EXPECT_EQ(page.List().GetCheckedRow(), 0);
    PressNext(page);
    EXPECT_EQ(global_->Port(), "USB001");
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.AFTER");
    // Once left, a second press does nothing.
    PressNext(page);
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(NetPrinterListTest, OnlyPrintersOfTheModelAreListedAndANetworkOneGetsAnIpPort) {
    WriteSim(std::string(kUsbPrinter) + NetworkPrinters({{"Office", "Orvane FS-1"}, {"Hall", "Zeta 5"}}));
    StartWithNetwork();
    CNetPrinterListDlg& page = ShowSearched();
    // The network printers first, then the local ones; the other model is left out.
    ASSERT_EQ(RowCount(page), 2);
    EXPECT_EQ(Cell(page, 0, 0), "Office");
    EXPECT_EQ(Cell(page, 0, 1), "127.0.0.20");
    EXPECT_EQ(Cell(page, 1, 0), "PageTestMaker FS-1");
    EXPECT_EQ(Cell(page, 1, 1), "USB001");

    // Sorted by the port column, twice (descending): the rows still lead to their printers.
    ClickHeader(page, 1);
    ClickHeader(page, 1);
    ASSERT_EQ(Cell(page, 0, 1), "USB001");
    // After sorting, row and entry numbers differ: the page has to map each row back to its own
    // entry in the found list.
    ClickRow(page, 0);
    EXPECT_EQ(page.SelectedIndex(), 2);  // found list: Office, Hall, the USB port
    ClickRow(page, 1);
    EXPECT_EQ(page.SelectedIndex(), 0);

    PressNext(page);
    // A network printer's port is "IP_" followed by its address.
    EXPECT_EQ(global_->Port(), "IP_127.0.0.20");
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(NetPrinterListTest, ASecondVisitAfterAFindKeepsTheRowsWithoutSearching) {
    WriteSim(NetworkPrinters({{"Office", "Orvane FS-1"}}));
    StartWithNetwork();
    CNetPrinterListDlg& page = ShowSearched();
    ASSERT_EQ(RowCount(page), 1);
    // The GetNetPrinter calls so far are counted, so it can be shown later that entering again
    // asks the network nothing.
    const int asked = StandinCalls("GetNetPrinter(");
    EXPECT_GT(asked, 0);

    page.Leave();
    page.Enter({});
    Pump();
    EXPECT_FALSE(page.Search().Running());
    EXPECT_EQ(page.SearchesFinished(), 1);
    EXPECT_EQ(StandinCalls("GetNetPrinter("), asked);
    ASSERT_EQ(RowCount(page), 1);
    EXPECT_EQ(Cell(page, 0, 0), "Office");

    // "Update" searches all the same.
    PressUpdate(page);
    EXPECT_EQ(page.SearchesFinished(), 2);
    EXPECT_GT(StandinCalls("GetNetPrinter("), asked);
}

TEST_F(NetPrinterListTest, WithoutANetworkFindEveryVisitSearches) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    CNetPrinterListDlg& page = ShowSearched();
    page.Enter({});
    // With only a USB printer found, the second Enter starts a new search and the count reaches
    // two.
    EXPECT_TRUE(PumpUntil([&] { return page.SearchesFinished() == 2; }));
    EXPECT_EQ(RowCount(page), 1);
}

TEST_F(NetPrinterListTest, AFailedPortLeavesTheCurrentPortAndStillFinishes) {
    // With [PORTS] Result=0 the port is not changed, yet Next still posts NORMAL.AFTER.
    WriteSim(NetworkPrinters({{"Office", "Orvane FS-1"}}) + "[PORTS]\nResult=0\n");
    StartWithNetwork();
    const std::string before = global_->Port();
    CNetPrinterListDlg& page = ShowSearched();
    ASSERT_EQ(RowCount(page), 1);
    ClickRow(page, 0);
    EXPECT_EQ(page.SelectedIndex(), 0);
    PressNext(page);
    EXPECT_EQ(global_->Port(), before);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.AFTER");
}

TEST_F(NetPrinterListTest, ASearchThatFindsNothingKeepsTheOldRowsButTheyLeadNowhere) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    const std::string before = global_->Port();
    CNetPrinterListDlg& page = ShowSearched();
    ASSERT_EQ(RowCount(page), 1);

    // An empty simulation, so the next search finds nothing.
    WriteSim("");
    PressUpdate(page);
    EXPECT_TRUE(network_->FoundList().empty());
    // The found list is empty, but the old row stays and Next stays disabled.
    ASSERT_EQ(RowCount(page), 1);
    EXPECT_EQ(Cell(page, 0, 1), "USB001");
    EXPECT_FALSE(IsWindowEnabled(NextButton(page)));

    ClickRow(page, 0);
    // The old row leads to no entry, so nothing is chosen and Next changes no port, though it
    // still posts.
    EXPECT_EQ(page.SelectedIndex(), -1);
    PressNext(page);
    EXPECT_EQ(global_->Port(), before);
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(NetPrinterListTest, AtMostAThousandFoundPrintersAreListedEachLeadingToItsEntry) {
    const struct {
        int entries;
        int unmatchedEvery;  // every n-th entry fails the model check; 0: none
        int rows;
    } cases[] = {
        // Without a full list first: the log keeps the line of a full one.
        {12, 3, 8},
        {1000, 0, 1000},
        {1001, 0, 1000},
        {1205, 6, 1000},  // 1005 matched: the last five are not listed
    };
    StartWithNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        std::vector<FOUND_PRINTER> found;
        std::vector<int> listedIndexes;
        for (int i = 0; i < c.entries; ++i) {
            // Entry i fails the check when i % n == n - 1: with n = 3, entries 2, 5, 8 and 11
            // fail, leaving 8 of 12.
            const bool matched = c.unmatchedEvery == 0 || i % c.unmatchedEvery != c.unmatchedEvery - 1;
            // Addresses run 10.0.(i / 256).(i % 256): entry 300 is 10.0.1.44.
            found.push_back(Entry("Printer " + std::to_string(i), "10.0." + std::to_string(i / 256) + "." +
                                  std::to_string(i % 256), matched));
            if (matched) listedIndexes.push_back(i);
        }
        CNetPrinterListDlg& page = Open<CNetPrinterListDlg>("SELECT_NET_PRINTER.LIST");
        // Called directly, without a search: unmatched entries are skipped, and only the first
        // kMaxRows matched entries become rows.
        page.ListFoundPrinters(found);
        ASSERT_EQ(RowCount(page), c.rows);
        const int last = c.rows - 1;
        // The last row has to lead to the matched entry in the same place: for 12 entries with
        // every third one failing, row 7 is entry 10.
        const int lastIndex = listedIndexes[static_cast<std::size_t>(last)];
        EXPECT_EQ(Cell(page, last, 0), "Printer " + std::to_string(lastIndex));
        ClickRow(page, last);
        EXPECT_EQ(page.SelectedIndex(), lastIndex);
        ClickRow(page, 0);
        EXPECT_EQ(page.SelectedIndex(), listedIndexes[0]);
        // "Printer list full" is expected only when more entries matched than there are rows.
        EXPECT_EQ(Logged("[SELECT_NET_PRINTER.LIST] Printer list full"),
                  static_cast<int>(listedIndexes.size()) > CNetPrinterListDlg::kMaxRows);
    }
}

TEST_F(NetPrinterListTest, TheColumnsTakeTheirCaptionsFromTheListSectionAndHalfTheWidthEach) {
    const struct {
        const char* page;
        const char* captions[2];
        bool listShown;
    } cases[] = {
        {"SELECT_NET_PRINTER.LIST", {"Printer", "Port"}, true},
        {"SELECT_NET_PRINTER.FROM_BASE", {"Printer", "Port"}, true},
        {"SELECT_NET_PRINTER.MISSING_SECTION", {"", ""}, true},
        {"SELECT_NET_PRINTER.NO_NAMES", {"", ""}, true},
        {"SELECT_NET_PRINTER.NO_LIST_KEY", {"", ""}, false},
    };
    StartWithNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        CNetPrinterListDlg& page = Open<CNetPrinterListDlg>(c.page);
        HWND list = List(page);
        // Without a FIXED_CTL_LIST key the list still exists, only hidden, and it still has two
        // columns without captions.
        EXPECT_EQ(IsWindowVisible(list) != FALSE, c.listShown);
        RECT client{};
        GetClientRect(list, &client);
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
        for (int n = 0; n < 2; ++n) {
            char text[100] = {};
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&column)));
            EXPECT_STREQ(text, c.captions[n]) << "column " << n;
            // Each column is half the client width, rounded down by integer division.
            EXPECT_EQ(column.cx, client.right / 2) << "column " << n;
        }
        // Read again (a language change): still two columns.
        page.Reload();
        EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
    }
}

}  // namespace
