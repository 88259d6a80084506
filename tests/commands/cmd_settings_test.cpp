// Settings of the run: setup and install type values, language, Plug and Play module calls.
#include "command_fixture.h"

namespace command_test {
namespace {

class CmdSettingsTest : public CommandTest {};

// The cases run in order on one operator, so each expected value must overwrite the one before.
// The command name and the word both match without regard to case, text after a comma is ignored,
// and an unknown word (UPDATE) or no value at all stores 0.
TEST_F(CmdSettingsTest, SetupTypeWords) {
    WriteMedium("", "");
    CCmdOperator& op = Start();
    struct Case {
        const char* line;
        DWORD type;
    } cases[] = {{"CT_SET_SETUP_TYPE = INSTALL", 1}, {"CT_SET_SETUP_TYPE = uninst", 2},
                 {"CT_SET_SETUP_TYPE = reinst", 3},  {"CT_SET_SETUP_TYPE = UPDATE", 0},
                 {"CT_SET_SETUP_TYPE", 0},           {"ct_set_setup_type = ReInst, extra", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(op.RunCommandLine(c.line));
        // Setup_Type is read back as a number. The UPDATE case follows reinst, so its 0 shows an
        // unknown word writes 0 rather than leaving 3 in place.
        EXPECT_EQ(test_support::Number(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type"), c.type);
    }
    // Unlike the setup type, the install type is stored as text, exactly as given.
    EXPECT_TRUE(op.RunCommandLine("CT_SET_INST_TYPE = SILENT_INST"));
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalling, "Install_Type"), "SILENT_INST");
}

// Both languages are listed under PROGRAM_LANG_INFO, and Lang_GR.str gives the GR one a string
// file. 0x0407 and 1031 are the same value written in hex and in decimal, so both select GR, while
// 9 selects EN.
TEST_F(CmdSettingsTest, ChangeLanguageReadsHexOrDecimal) {
    WriteMedium("[PROGRAM_LANG_INFO]\n0X0009\n0X0007\n", "");
    Write("data\\String\\Lang_GR.str", "[MESSAGES]\nBUTTON.OK = Ja\n");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_CHANGE_LANG = 0x0407"));
    EXPECT_EQ(global_->LanguageAbbrText(), "GR");
    EXPECT_TRUE(op.RunCommandLine("CT_CHANGE_LANG = 9"));
    EXPECT_EQ(global_->LanguageAbbrText(), "EN");
    EXPECT_TRUE(op.RunCommandLine("CT_CHANGE_LANG = 1031"));
    EXPECT_EQ(global_->LanguageAbbrText(), "GR");
}

// Four commands run, and three log lines are checked. Each module call joins manufacturer and
// model into one argument with no separator (CmdTestMakerFS-1). RemoveUnknownDev also gets the
// hardware ID, and only its prefix is matched.
TEST_F(CmdSettingsTest, PlugAndPlayCallsJoinManufacturerAndModel) {
    WriteMedium("", "");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_START_PREVENT_PNP"));
    EXPECT_TRUE(op.RunCommandLine("CT_END_PREVENT_PNP"));
    EXPECT_TRUE(op.RunCommandLine("CT_REMOVE_DEV"));
    EXPECT_TRUE(op.RunCommandLine("CT_RMHW_DLG"));
    EXPECT_TRUE(LogHas("Call StartPreventPnP(CmdTestMakerFS-1)"));
    EXPECT_TRUE(LogHas("Call EndPreventPnP(CmdTestMakerFS-1)"));
    EXPECT_TRUE(LogHasPrefix("Call RemoveUnknownDev(CmdTestMakerFS-1,VID_0482&PID_0001)"));
}

}  // namespace
}  // namespace command_test
