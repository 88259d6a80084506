// Commands that need the wizard: navigation, modal pages, toggles, and the commands that
// pick a page or a command line by the device state; without a wizard they are dropped.
#include "command_fixture.h"

namespace command_test {
namespace {

// Needs nothing beyond the shared fixture; every case builds its own medium, simulated devices and
// fake wizard.
class CmdNavigationTest : public CommandTest {};

// Simulated USB state with one connected device on port USB001, used wherever a case needs a
// device present.
constexpr const char* kDeviceConnected =
    "[USB]\nAvailable=1\nCount=1\n[USB.0]\nMFG=CmdTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Each request reaches the fake wizard as one recorded call. CT_DLG_BACK ignores its parameter.
// The toggle list is split at commas, trimmed of spaces and tabs, stripped of quotes and rid of
// empty entries: "\"Obj1\", Obj2 ,,\t\"Obj 3\"" becomes Obj1|Obj2|Obj 3.
TEST_F(CmdNavigationTest, WizardRequests) {
    WriteMedium("", "");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    EXPECT_TRUE(op.RunCommandLine("CT_OPEN_DLG = NORMAL.Finish"));
    EXPECT_TRUE(op.RunCommandLine("CT_DLG_BACK = ignored"));
    EXPECT_TRUE(op.RunCommandLine("CT_DO_MODAL = CUSTOM.About"));
    wizard.modalKnown = false;  // no page kind matches: still true
    EXPECT_TRUE(op.RunCommandLine("CT_DO_MODAL = Unknown"));
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_SHOW_TOGGLE", "\"Obj1\", Obj2 ,,\t\"Obj 3\"")));
    EXPECT_EQ(wizard.calls, (std::vector<std::string>{"open:NORMAL.Finish", "back", "modal:CUSTOM.About",
                                                      "modal:Unknown", "toggle:Obj1|Obj2|Obj 3"}));
    // With no current page the toggle has nothing to act on, and the command fails.
    wizard.hasPage = false;
    EXPECT_FALSE(op.RunCommand(MakeCommand("CT_SHOW_TOGGLE", "Obj1")));
}

// With no wizard, every request is logged with its type and parameter and then dropped. Only
// CT_SHOW_TOGGLE reports failure, and CT_OPEN_TEST_PAGE is logged as the CT_OPEN_DLG it would
// post, with its P1 page.
TEST_F(CmdNavigationTest, WithoutWizardRequestsAreDroppedAndLogged) {
    WriteMedium("", "");
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommandLine("CT_OPEN_DLG = NORMAL.Finish"));
    EXPECT_TRUE(op.RunCommandLine("CT_DLG_BACK"));
    EXPECT_TRUE(op.RunCommandLine("CT_DO_MODAL = CUSTOM.About"));
    EXPECT_FALSE(op.RunCommandLine("CT_SHOW_TOGGLE = Obj1"));
    EXPECT_TRUE(op.RunCommandLine("CT_OPEN_TEST_PAGE = NORMAL.Test"));
    EXPECT_TRUE(LogHas("No wizard window: CT_OPEN_DLG [NORMAL.Finish] dropped"));
    EXPECT_TRUE(LogHas("No wizard window: CT_DLG_BACK [] dropped"));
    EXPECT_TRUE(LogHas("No wizard window: CT_DO_MODAL [CUSTOM.About] dropped"));
    EXPECT_TRUE(LogHas("No wizard window: CT_SHOW_TOGGLE [Obj1] dropped"));
    EXPECT_TRUE(LogHas("No wizard window: CT_OPEN_DLG [NORMAL.Test] dropped"));
}

// A connected device selects P1 and none selects P2. Either may be a page name or a command line,
// and a command line runs instead of opening a page.
TEST_F(CmdNavigationTest, FindLocalPrinterRunsOrOpensTheTarget) {
    struct Case {
        const char* name;
        const char* sim;
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {"connected, page", kDeviceConnected, "CT_FIND_LOCAL_PRINTER = PageA, PageB", {"open:PageA"}},
        {"not connected, page", "", "CT_FIND_LOCAL_PRINTER = PageA, PageB", {"open:PageB"}},
        // The module's count -1 (USB off) is no device.
        {"USB switched off", "[USB]\r\nAvailable=0\r\n", "CT_FIND_LOCAL_PRINTER = PageA, PageB", {"open:PageB"}},
        // The line splits at its first "=": P1 is a command line.
        {"connected, command", kDeviceConnected, "CT_FIND_LOCAL_PRINTER = CT_COMMAND = Found, PageB",
         {"back", "open:Found"}},
        {"not connected, command", "", "CT_FIND_LOCAL_PRINTER = PageA, ct_dlg_back", {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // [FOUND] goes back and then opens Found. In the "connected, command" case P1 is
        // "CT_COMMAND = Found", which yields back, then open:Found.
        WriteMedium("", "[FOUND]\nCT_DLG_BACK\nCT_OPEN_DLG = Found\n");
        WriteSim(c.sim);
        FakeWizard wizard;
        CCmdOperator& op = Start(&wizard);
        // The lower-case "ct_dlg_back" in the last case still runs as a command and is not taken
        // as a page name.
        EXPECT_TRUE(op.RunCommandLine(c.line));
        EXPECT_EQ(wizard.calls, c.calls);
    }
}

// The page is posted to the wizard, not opened at once. P1 needs both a device and an installed
// printer, and otherwise P2 is used; an empty P2 falls back to P1, as in the last case.
TEST_F(CmdNavigationTest, OpenTestPagePostsThePage) {
    struct Case {
        const char* name;
        bool device;
        bool printerInstalled;
        const char* p2;
        const char* posted;
    } cases[] = {
        {"device and printer", true, true, "PageB", "post:CT_OPEN_DLG PageA"},
        {"device, no printer", true, false, "PageB", "post:CT_OPEN_DLG PageB"},
        {"printer, no device", false, true, "PageB", "post:CT_OPEN_DLG PageB"},
        {"nothing, no P2", false, false, "", "post:CT_OPEN_DLG PageA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMedium("", "");
        WriteSim(c.device ? kDeviceConnected : "");
        FakeWizard wizard;
        CCmdOperator& op = Start(&wizard);
        // Set after Start, so the printer state is the case's own whatever start-up found.
        global_->SetPrinterInstalled(c.printerInstalled);
        EXPECT_TRUE(op.RunCommand(MakeCommand("CT_OPEN_TEST_PAGE", "PageA", c.p2)));
        EXPECT_EQ(wizard.calls, std::vector<std::string>{c.posted});
    }
}

}  // namespace
}  // namespace command_test
