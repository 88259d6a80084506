// Registry sections: roots, value lines, DWORD numbers, deleting values and keys, the OS and
// language filter, malformed sections.
#include "command_fixture.h"

#include "fileops/created_keys.h"
#include "profile/registry_parent_guard.h"

#include <algorithm>

namespace command_test {
namespace {

// Needs nothing beyond the shared fixture; every case writes its own registry sections.
class CmdRegistryTest : public CommandTest {};

using test_support::Number;
using test_support::Text;

// Written under HKLM unless a case's section names another root.
constexpr const char* kKey = "Software\\CmdTestScratch\\App";

// $DEST_DIR$ becomes the destination folder, and everything after the second comma is the data, so
// "C:\A,B" keeps its comma. Line names and types match in any case. REG_DWORD takes hex or
// decimal: 0x1F and 31 both store 31. A value with an empty name is skipped, and lines other than
// VALUE are ignored.
TEST_F(CmdRegistryTest, AddWritesTextAndNumbers) {
    WriteMedium("", std::string("[ADD]\nROOTKEY = HKLM\nKEYNAME = ") + kKey +
                        "\nVALUE = REG_SZ, InstallDir, $DEST_DIR$\nVALUE = REG_SZ, Path, C:\\A,B\n"
                        "value = reg_dword, Level, 0x1F\nVALUE = REG_DWORD, Count, 31\n"
                        "VALUE = REG_SZ, , default\nVALUE = REG_EXPAND_SZ, Other, text\nNOTVALUE = REG_SZ, X, y\n");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_ADDREG = ADD"));
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kKey, "InstallDir"), Destination());
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kKey, "Path"), "C:\\A,B");
    EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, kKey, "Level"), 31u);
    EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, kKey, "Count"), 31u);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kKey, "Other"), "text");  // any other type writes a string
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kKey, ""));  // never the default value
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kKey, "X"));
}

// Only the short name "hkcu", in any case, selects the user hive. The long name and an absent
// ROOTKEY both go to HKLM.
TEST_F(CmdRegistryTest, RootIsTheUserHiveOnlyForHkcu) {
    struct Case {
        const char* root;
        HKEY written;
    } cases[] = {{"hkcu", HKEY_CURRENT_USER}, {"HKEY_CURRENT_USER", HKEY_LOCAL_MACHINE}, {nullptr, HKEY_LOCAL_MACHINE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root ? c.root : "(absent)");
        CleanRegistry();
        WriteMedium("", std::string("[ADD]\n") + (c.root ? std::string("ROOTKEY = ") + c.root + "\n" : "") +
                            "KEYNAME = " + kKey + "\nVALUE = REG_SZ, Name, v\n");
        CCmdOperator& op = Start();
        EXPECT_TRUE(op.RunCommandLine("CT_ADDREG = ADD"));
        EXPECT_EQ(Text(c.written, kKey, "Name"), "v");
        // The other hive must have gained nothing.
        HKEY other = c.written == HKEY_CURRENT_USER ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        EXPECT_FALSE(test_support::KeyExists(other, kKey));
    }
}

// A value to delete is named by the second field of its line, or by the only field when there is
// one. Kept is not named and stays. DELETE_KEY = 1 removes Sub together with its subkey Deeper.
TEST_F(CmdRegistryTest, DeleteRemovesValuesAndOptionallyTheKey) {
    WriteMedium("", std::string("[DEL]\nKEYNAME = ") + kKey + "\nVALUE = REG_SZ, Name\nVALUE = Bare\n" +
                        "[DELKEY]\nKEYNAME = " + kKey + "\\Sub\nDELETE_KEY = 1\n" +
                        "[ADDNOTHING]\nKEYNAME = Software\\CmdTestScratch\\Nothing\n");
    test_support::RawText(HKEY_LOCAL_MACHINE, kKey, "Name", "1");
    test_support::RawText(HKEY_LOCAL_MACHINE, kKey, "Bare", "2");
    test_support::RawText(HKEY_LOCAL_MACHINE, kKey, "Kept", "3");
    test_support::RawText(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Sub\\Deeper", "V", "4");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_DELREG = DEL"));
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kKey, "Name"));
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kKey, "Bare"));
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kKey, "Kept"), "3");

    EXPECT_TRUE(op.RunCommandLine("CT_DELREG = DELKEY"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Sub"));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kKey));  // not empty: stays
    // The logged line ends in a space after the closing parenthesis.
    EXPECT_TRUE(LogHas(std::string("Delete Key (") + kKey + "\\Sub) "));

    // A section with no value lines creates nothing.
    EXPECT_TRUE(op.RunCommandLine("CT_ADDREG = ADDNOTHING"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Nothing"));
}

// Deleting A\B leaves A empty, and A is removed too.
TEST_F(CmdRegistryTest, DeleteKeyAlsoTakesEmptiedParents) {
    WriteMedium("", "[DELKEY]\nKEYNAME = Software\\CmdTestScratch\\A\\B\nDELETE_KEY = 1\n");
    test_support::RawText(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\A\\B", "V", "x");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_DELREG = DELKEY"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\A"));
}

// Software\CmdTestScratch\Pre was there, empty, before the installation added its key below
// it: removing that key takes only what the installation made (as the entry in the system's list
// of installed programs must not take ...\CurrentVersion\Uninstall).
TEST_F(CmdRegistryTest, DeleteKeyStopsAtAParentThatWasThereBefore) {
    // Clears the list of made keys, sends new entries to the running record and installs the
    // guard. The three calls at the end undo this so that later cases run without the guard.
    setup::ForgetCreatedKeys();  // what earlier cases of this process made
    setup::SetRunningRecordKey(kRunningRecord);
    setup::InstallCreatedKeyGuard();
    WriteMedium("", "[ADD]\nKEYNAME = Software\\CmdTestScratch\\Pre\\Product\\Entry\nVALUE = REG_SZ, Name, x\n"
                    "[DEL]\nKEYNAME = Software\\CmdTestScratch\\Pre\\Product\\Entry\nDELETE_KEY = 1\n");
    // Pre is made before Start, so the run does not record it as made.
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Pre"), 0);
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_ADDREG = ADD"));
    std::vector<std::string> listed;
    // Reads NewKey0, NewKey1 and so on up to the first missing entry.
    for (int i = 0; Text(HKEY_LOCAL_MACHINE, kRunningRecord, ("NewKey" + std::to_string(i)).c_str()) !=
                    test_support::kMissing;
         ++i)
        listed.push_back(Text(HKEY_LOCAL_MACHINE, kRunningRecord, ("NewKey" + std::to_string(i)).c_str()));
    // Entries are full paths that begin with the root's long name.
    const std::string lm = "HKEY_LOCAL_MACHINE\\Software\\CmdTestScratch\\Pre";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), lm + "\\Product"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), lm + "\\Product\\Entry"), 1);
    // Each key the installation made is listed exactly once; the key that was there before is not
    // listed.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), lm), 0);
    // Entry and Product go, but removal stops at Pre because it was not made by the installation.
    EXPECT_TRUE(op.RunCommandLine("CT_DELREG = DEL"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Pre\\Product"));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Pre"));
    SetRegistryParentGuard(nullptr);
    setup::ForgetCreatedKeys();
    setup::SetRunningRecordKey({});
}

// From the cases, the run counts as OS TESTOS and language EN, both matched in any case. An empty
// SUPPORTED_OS list matches nothing.
TEST_F(CmdRegistryTest, FilteredSectionsAreSkippedAndSucceed) {
    struct Case {
        const char* filter;
        bool written;
    } cases[] = {
        {"SUPPORTED_OS = XP, testos", true}, {"SUPPORTED_OS = XP", false}, {"SUPPORTED_OS =", false},
        {"UNSUPPORTED_OS = TESTOS", false},  {"UNSUPPORTED_LANG = en", false}, {"SUPPORTED_LANG = DE, EN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        CleanRegistry();
        WriteMedium("", std::string("[ADD]\n") + c.filter + "\nKEYNAME = " + kKey + "\nVALUE = REG_SZ, Name, v\n");
        CCmdOperator& op = Start();
        EXPECT_TRUE(op.RunCommandLine("CT_ADDREG = ADD"));
        EXPECT_EQ(test_support::HasValue(HKEY_LOCAL_MACHINE, kKey, "Name"), c.written);
        // A skipped section still returns true, and IsSectionSupported gives the same verdict as
        // the write.
        EXPECT_EQ(op.IsSectionSupported("ADD"), c.written);
    }
}

// With no section parameter the section error is logged. A section with no KEYNAME, an empty one
// or a missing one logs the key name error. Every case returns false.
TEST_F(CmdRegistryTest, MalformedSectionsFailWithTheirLogLine) {
    WriteMedium("", "[NOKEY]\nVALUE = REG_SZ, Name, v\n[EMPTYKEY]\nKEYNAME =\nVALUE = REG_SZ, Name, v\n");
    CCmdOperator& op = Start();
    struct Case {
        const char* line;
        const char* log;
    } cases[] = {
        {"CT_ADDREG", "Get Add registry section error!"},
        {"CT_ADDREG = NOKEY", "Get Add registry Key Name error!"},
        {"CT_ADDREG = EMPTYKEY", "Get Add registry Key Name error!"},
        {"CT_ADDREG = MISSING", "Get Add registry Key Name error!"},
        {"CT_DELREG", "Get Delete registry section error!"},
        {"CT_DELREG = NOKEY", "Get Delete registry Key Name error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RestartLog();
        EXPECT_FALSE(op.RunCommandLine(c.line));
        EXPECT_TRUE(LogHas(c.log));
    }
}

}  // namespace
}  // namespace command_test
