// The uninstaller's command line, copy targets and hand-off folder names.
#include "commands/uninstaller_command.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(UninstallerCommandTest, CommandLineCarriesFolderAndProcessId) {
    // The folder goes in quotes after /P, and the process id in lowercase hex after /I0x: 420
    // becomes 0x1a4.
    EXPECT_EQ(UninstallerCommandLine("C:\\Program Files\\Maker\\Install", 420),
              "/P\"C:\\Program Files\\Maker\\Install\" /I0x1a4");
    EXPECT_EQ(UninstallerCommandLine("D:\\X", 0xABCDEF01), "/P\"D:\\X\" /I0xabcdef01");
}

TEST(UninstallerCommandTest, CopyTargetsTempThenWindows) {
    // The temp folder comes first with the source file's own name, then the Windows folder with
    // DiDareZA.exe. Only the file name is taken from the source path.
    EXPECT_EQ(UninstallerCopyTargets("E:\\setup\\data\\ROZirOvo.exe", "C:\\Temp\\", "C:\\Windows"),
              (std::vector<UninstallerCopyTarget>{{"C:\\Temp\\", "ROZirOvo.exe"}, {"C:\\Windows", "DiDareZA.exe"}}));
}

TEST(UninstallerCommandTest, HandOffFolderNameCarriesEveryRandomByte) {
    // Each of the kHandOffRandomBytes bytes becomes two lowercase hex digits after "SetupUninst-",
    // with leading zeros kept, so 0x00 and 0x07 give 00 and 07.
    const unsigned char random[kHandOffRandomBytes] = {0x00, 0x1f, 0xa0, 0xff, 0x42, 0x07, 0xc3, 0x9e};
    EXPECT_EQ(HandOffFolderName(random), "SetupUninst-001fa0ff4207c39e");
    EXPECT_TRUE(IsHandOffFolderName(HandOffFolderName(random)));
}

// A later run removes only folders of exactly the form it makes.
TEST(UninstallerCommandTest, OnlyHandOffFolderNamesAreRecognised) {
    struct Case {
        const char* name;
        bool recognised;
    };
    // The prefix matches in any letter case, but exactly sixteen lowercase hex digits must follow.
    // Uppercase digits, fifteen or seventeen digits, or a non-hex letter are refused.
    const Case cases[] = {
        {"SetupUninst-0123456789abcdef", true},
        {"SETUPUNINST-0123456789abcdef", true},
        {"SetupUninst-0123456789ABCDEF", false},
        {"SetupUninst-0123456789abcde", false},
        {"SetupUninst-0123456789abcdef0", false},
        {"SetupUninst-0123456789abcdeg", false},
        {"SetupUninst-", false},
        {"SetupUninstall-0123456789abcd", false},
        {"ROZirOvo.exe", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHandOffFolderName(c.name), c.recognised) << c.name;
}

}  // namespace
