// Diagnosis (which printer, DiagnosisEx first for a printer that is not the default record's),
// the test-page module calls and the Plug and Play refresh.
#include "command_fixture.h"

namespace command_test {
namespace {

class CmdTestPageTest : public CommandTest {};

TEST_F(CmdTestPageTest, DiagnosisPicksThePrinterAndAsksDiagnosisExFirst) {
    struct Case {
        const char* name;
        const char* sim;
        const char* p1;
        bool diagnosisEx;
        bool diagnosis;
    } cases[] = {
        {"named printer", "", "FS-1 Office", true, true},
        {"DiagnosisEx declines", "[DIAG]\nDiagnosisEx=0\n", "FS-1 Office", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMedium("", "");
        WriteSim(c.sim);
        // Restarting the log keeps the checks below from matching lines left by the previous case.
        RestartLog();
        CCmdOperator& op = Start(nullptr);
        EXPECT_TRUE(op.RunCommand(MakeCommand("CT_DIAGNOSIS", c.p1)));
        EXPECT_TRUE(LogHas(std::string("Diagnose [") + c.p1 + "]"));
        EXPECT_EQ(LogHas(std::string("Call DiagnosisEx(CmdTestMaker,") + c.p1 + ",FS-1,VID_0482&PID_0001,0)"),
                  c.diagnosisEx);
        EXPECT_EQ(LogHas(std::string("Call Diagnosis(CmdTestMaker,") + c.p1 + ",FS-1,VID_0482&PID_0001)"),
                  c.diagnosis);
    }
}

// With no printer named on the command and none found otherwise, the command fails and logs why.
TEST_F(CmdTestPageTest, DiagnosisWithoutAnyPrinterFails) {
    WriteMedium("", "");
    CCmdOperator& op = Start(nullptr);
    EXPECT_FALSE(op.RunCommandLine("CT_DIAGNOSIS"));
    EXPECT_TRUE(LogHas("Diagnosis fail!! (Printer Name not found)"));
}

// The spaces after the commas are dropped from the arguments. Only the prefix of the PrintTestPage
// call is matched, since more arguments follow. The refresh joins manufacturer and model as the
// Plug and Play calls do.
TEST_F(CmdTestPageTest, ModuleCallsAndRefresh) {
    WriteMedium("", "");
    WriteSim("[DIAG]\nPrintTestPage=1\nMetaTestPage=1\n");
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommandLine("CT_PRINT_TEST_PAGE = FS-1 Office, a, b"));
    EXPECT_TRUE(LogHasPrefix("Call PrintTestPage(FS-1 Office,a,b,"));
    EXPECT_TRUE(op.RunCommandLine("CT_PRINT_META_TEST_PAGE = FS-1 Office, page.emf"));
    EXPECT_TRUE(op.RunCommandLine("CT_REFRESH_SYSTEM"));
    EXPECT_TRUE(LogHas("Call SystemRefresh(CmdTestMakerFS-1,VID_0482&PID_0001)"));
}

}  // namespace
}  // namespace command_test
