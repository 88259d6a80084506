// The uninstaller's command line and copy targets.
#include "commands/uninstaller_command.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(UninstallerCommandTest, CommandLineCarriesFolderAndProcessId) {
    EXPECT_EQ(UninstallerCommandLine("C:\\Program Files\\Maker\\Install", 420),
              "/P\"C:\\Program Files\\Maker\\Install\" /I0x1a4");
    EXPECT_EQ(UninstallerCommandLine("D:\\X", 0xABCDEF01), "/P\"D:\\X\" /I0xabcdef01");
}

TEST(UninstallerCommandTest, CopyTargetsTempThenWindows) {
    EXPECT_EQ(UninstallerCopyTargets("E:\\setup\\data\\ROZirOvo.exe", "C:\\Temp\\", "C:\\Windows"),
              (std::vector<std::string>{"C:\\Temp\\ROZirOvo.exe", "C:\\Windows\\DiDareZA.exe"}));
}

}  // namespace
