// Registry section lines: value lines, root text, names to delete.
#include "commands/registry_section.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(RegistrySectionTest, ValueLinesSplitIntoTypeNameAndData) {
    // Only the first two commas split. Type and name are trimmed, and everything after the second
    // comma, commas included, is the data, with its trailing tab removed.
    struct Case {
        const char* value;
        const char* type;
        const char* name;
        const char* data;
    } cases[] = {
        {" REG_SZ, InstallDir, C:\\Dest", "REG_SZ", "InstallDir", "C:\\Dest"},
        {"REG_SZ, Path, C:\\A,B", "REG_SZ", "Path", "C:\\A,B"},  // data keeps its commas
        {"REG_DWORD,Level,0x1F\t", "REG_DWORD", "Level", "0x1F"},
        {"REG_SZ, , x", "REG_SZ", "", "x"},
        {"Name", "Name", "", ""},
        {"REG_SZ, Name", "REG_SZ", "Name", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        REG_VALUE_LINE line = ParseRegValueLine(c.value);
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.data, c.data);
    }
}

TEST(RegistrySectionTest, RootIsTheUserHiveOnlyForHkcu) {
    // Looks for "HKCU" anywhere in the text, ignoring case. So a key path after it still counts,
    // but the full hive name does not.
    EXPECT_TRUE(IsCurrentUserRootText("hkcu"));
    EXPECT_TRUE(IsCurrentUserRootText("HKCU\\x"));
    EXPECT_FALSE(IsCurrentUserRootText("HKEY_CURRENT_USER"));  // the text does not contain "HKCU"
    EXPECT_FALSE(IsCurrentUserRootText("HKLM"));
    EXPECT_FALSE(IsCurrentUserRootText(""));
}

TEST(RegistrySectionTest, DeleteNamesFallBackToTheFirstPiece) {
    // When there is no name piece, the type piece is used as the name to delete. Blanks alone give
    // an empty name.
    EXPECT_EQ(DeleteNameOf(ParseRegValueLine("REG_SZ, Name")), "Name");
    EXPECT_EQ(DeleteNameOf(ParseRegValueLine("Name")), "Name");
    EXPECT_EQ(DeleteNameOf(ParseRegValueLine(" , ")), "");
    EXPECT_TRUE(IsDwordType("reg_dword"));
    EXPECT_FALSE(IsDwordType("REG_SZ"));
}

}  // namespace
