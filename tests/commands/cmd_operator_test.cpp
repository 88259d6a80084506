// The dispatcher, command lines and command sections: types in any case, unknown types,
// section lookup, nesting bound, the remote-install flag.
#include "command_fixture.h"

namespace command_test {
namespace {

// Needs nothing beyond the shared fixture.
class CmdOperatorTest : public CommandTest {};

// Every spelling dispatches to the same command. The log line keeps the type as written and lists
// all five parameters, empty ones included.
TEST_F(CmdOperatorTest, TypesMatchInAnyCase) {
    WriteMedium("", "");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    const char* types[] = {"CT_OPEN_DLG", "ct_open_dlg", "Ct_Open_Dlg"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        wizard.calls.clear();
        EXPECT_TRUE(op.RunCommand(MakeCommand(type, "NORMAL.Page")));
        EXPECT_EQ(wizard.calls, std::vector<std::string>{"open:NORMAL.Page"});
    }
    EXPECT_TRUE(LogHas("Call Command : Type = ct_open_dlg, Param1=NORMAL.Page,Param2=,Param3=,Param4=,Param5="));
}

// An unknown or empty type runs nothing yet returns true. Matching is on the whole type, so
// CT_RUN_REMOTE is not taken for a longer command it begins. Only a null record fails.
TEST_F(CmdOperatorTest, UnknownTypesSucceedButAreLogged) {
    WriteMedium("", "");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_OPEN_DLGX", "Page")));
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_RUN_REMOTE")));  // a prefix of a command is not it
    EXPECT_TRUE(op.RunCommand(MakeCommand("")));
    EXPECT_TRUE(wizard.calls.empty());
    EXPECT_TRUE(LogHas("Unknown command type [CT_OPEN_DLGX]: nothing run"));
    EXPECT_TRUE(LogHas("Unknown command type [CT_RUN_REMOTE]: nothing run"));
    // The cast picks the overload that takes a record pointer.
    EXPECT_FALSE(op.RunCommand(static_cast<const CMD_INFO*>(nullptr)));
    EXPECT_TRUE(LogHas("Command Structure is invalid"));
}

// Too few or too many parameters only add a log line; the command still runs with what it has, so
// a missing P1 opens an empty page name.
TEST_F(CmdOperatorTest, MissingAndUnusedParametersAreLoggedButTheCommandRuns) {
    WriteMedium("", "");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    struct Case {
        const char* line;
        const char* log;  // null: no parameter line
        std::vector<std::string> calls;
    } cases[] = {
        {"CT_OPEN_DLG = Page", nullptr, {"open:Page"}},
        {"CT_OPEN_DLG", "Command CT_OPEN_DLG needs 1 parameter(s): Param1 is empty", {"open:"}},
        {"CT_OPEN_DLG = Page, Extra", "Command CT_OPEN_DLG takes 1 parameter(s): Param2 [Extra] is not used",
         {"open:Page"}},
        {"CT_DLG_BACK = ignored", nullptr, {"back"}},
        {"CT_CHECK_ITEM = PageA", "Command CT_CHECK_ITEM needs 2 parameter(s): Param2 is empty",
         {"system:There is no item to be installed!!!!", "open:"}},  // no items: P2
        {"CT_SHOW_TOGGLE = a, b, c, d",
         "Command line [CT_SHOW_TOGGLE = a, b, c, d] has 4 parameters: only the first 3 are used", {"toggle:a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Restarting the log keeps an earlier case's line from satisfying this case's check.
        RestartLog();
        wizard.calls.clear();
        op.RunCommandLine(c.line);
        EXPECT_EQ(wizard.calls, c.calls);
        if (c.log) {
            EXPECT_TRUE(LogHas(c.log));
        } else {
            // A well-formed line must leave no parameter line of any kind.
            EXPECT_FALSE(LogHasPrefix("Command CT_"));
        }
    }
    RestartLog();
    // CT_APP_TERMINATE takes no parameters, so even P5 is reported as unused.
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_APP_TERMINATE", "", "", "", "", "x")));
    EXPECT_TRUE(LogHas("Command CT_APP_TERMINATE takes 0 parameter(s): Param5 [x] is not used"));
}

// These types are accepted and do nothing: no wizard call and no quit request.
TEST_F(CmdOperatorTest, CommandsThatDoNothingSucceed) {
    WriteMedium("", "");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    for (const char* type : {"CT_RUNDLL", "CT_RUNDLL_AND_TERMINATE", "CT_DLG_HELP", "CT_VIEW_LICESNE"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(op.RunCommand(MakeCommand(type, "x")));
    }
    EXPECT_TRUE(wizard.calls.empty());
    EXPECT_EQ(quitRequests_, 0);
}

// The configure file's section wins over the command file's for the same name, and names match in
// any case ("both" finds [BOTH]). Inside a section an unknown line is skipped and extra parameters
// are ignored. A missing or empty section name fails.
TEST_F(CmdOperatorTest, SectionsRunEveryLineFromConfigureOrCommandFile) {
    WriteMedium("",
                "[STEPS]\nCT_DLG_BACK\nCT_UNKNOWN = x\nCT_OPEN_DLG = Page1, ignored\n"
                "[BOTH]\nCT_OPEN_DLG = FromCommandFile\n",
                "[BOTH]\nCT_OPEN_DLG = FromConfigureFile\n");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    EXPECT_TRUE(op.RunCommandLine("CT_COMMAND = STEPS"));
    EXPECT_EQ(wizard.calls, (std::vector<std::string>{"back", "open:Page1"}));
    wizard.calls.clear();
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_COMMAND", "both")));
    EXPECT_EQ(wizard.calls, std::vector<std::string>{"open:FromConfigureFile"});
    EXPECT_FALSE(op.RunCommand(MakeCommand("CT_COMMAND", "MISSING")));
    EXPECT_FALSE(op.RunCommand(MakeCommand("CT_COMMAND", "")));
}

// A CT_COMMAND naming a section that is already running is logged and skipped, and the rest of the
// calling section goes on. [SELF] gives open:S, two skips, then back. From A, B calls "a", which
// matches A in any case, so only B and A open.
TEST_F(CmdOperatorTest, SectionsThatRunThemselvesStop) {
    std::string chain;
    for (int i = 0; i < 20; ++i)
        chain += "[CHAIN" + std::to_string(i) + "]\nCT_OPEN_DLG = P" + std::to_string(i) + "\nCT_COMMAND = CHAIN" +
                 std::to_string(i + 1) + "\n";
    WriteMedium("",
                "[SELF]\nCT_OPEN_DLG = S\nCT_COMMAND = SELF\nCT_COMMAND = SELF\nCT_DLG_BACK\n"
                "[A]\nCT_COMMAND = B\nCT_OPEN_DLG = A\n[B]\nCT_COMMAND = a\nCT_OPEN_DLG = B\n" + chain);
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);

    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_COMMAND", "SELF")));
    EXPECT_EQ(wizard.calls, (std::vector<std::string>{"open:S", "back"}));  // the rest of the section still runs
    EXPECT_EQ(LogCount("Command section [SELF] runs itself (through [SELF]): not run again"), 2);

    wizard.calls.clear();
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_COMMAND", "A")));
    EXPECT_EQ(wizard.calls, (std::vector<std::string>{"open:B", "open:A"}));
    EXPECT_TRUE(LogHas("Command section [a] runs itself (through [A]): not run again"));

    // A chain of distinct sections stops at the nesting bound.
    wizard.calls.clear();
    // With the bound of 16 from the log line, CHAIN0 to CHAIN15 each open one page and CHAIN16 is
    // refused, so the call count equals kMaxSectionDepth.
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_COMMAND", "CHAIN0")));
    EXPECT_EQ(wizard.calls.size(), static_cast<std::size_t>(CCmdOperator::kMaxSectionDepth));
    EXPECT_TRUE(LogHasPrefix("Command section [CHAIN16] nested more than 16 deep: not run"));
}

// The flag's value is read as a number: "1" and " 5 " set it, while "0" and "on" clear it. While
// it is set, CT_COMMAND runs none of the section's lines and still returns true.
TEST_F(CmdOperatorTest, RemoteInstallFlagEmptiesSections) {
    WriteMedium("", "[STEPS]\nCT_DLG_BACK\n");
    FakeWizard wizard;
    CCmdOperator& op = Start(&wizard);
    struct Case {
        const char* value;
        bool remote;
    } cases[] = {{"1", true}, {"0", false}, {" 5 ", true}, {"on", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        wizard.calls.clear();
        EXPECT_TRUE(op.RunCommand(MakeCommand("CT_SET_REMOTE_INSTALL", c.value)));
        EXPECT_EQ(global_->RemoteInstall(), c.remote);
        EXPECT_TRUE(op.RunCommand(MakeCommand("CT_COMMAND", "STEPS")));
        EXPECT_EQ(wizard.calls.empty(), c.remote);
    }
}

// CANCEL_TYPE names match in any case: RESUME_EXIT is 0, OK_CANCEL is 1 and NULL is 2. An unknown
// or absent value gives 0. The preset 5 shows that reading overwrites the value even when the key
// is absent.
TEST_F(CmdOperatorTest, CancelTypeFromTheConfigureFile) {
    struct Case {
        const char* value;
        int type;
    } cases[] = {{"RESUME_EXIT", 0}, {"ok_cancel", 1}, {"NULL", 2}, {"whatever", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        WriteMedium("", "", c.value ? std::string("CANCEL_TYPE = ") + c.value + "\n" : std::string());
        CCmdOperator& op = Start();
        op.SetCancelType(5);
        op.ReadCancelType();
        EXPECT_EQ(op.GetCancelType(), c.type);
    }
}

}  // namespace
}  // namespace command_test
