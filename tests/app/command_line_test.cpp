#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    RunMode mode;
    bool silent;
    const char* destination;  // null: not given
    int language;             // -1: not given
};

TEST(CommandLine, OptionsAndValues) {
    const Case cases[] = {
        {"", kRunInstall, false, nullptr, -1},
        {"/S", kRunInstall, true, nullptr, -1},
        {"/U /S", kRunUninstall, true, nullptr, -1},
        {"/s /r", kRunReinstall, true, nullptr, -1},
        {"-D", kRunDeleteAll, false, nullptr, -1},
        {"-L0x0412 /AC:\\Tools", kRunInstall, false, "C:\\Tools", 0x0412},
        {"/L1031", kRunInstall, false, nullptr, 1031},
        // "-" separates tokens, so a destination holding one is cut there.
        {"/AC:\\My-Tools", kRunInstall, false, "C:\\My", -1},
        {"/A\"C:\\Program Files\\X\" /S", kRunInstall, true, "C:\\Program Files\\X", -1},
        {"/A \t\"C:\\X\"\t ", kRunInstall, false, "C:\\X", -1},
        // Letters that name no option are ignored; the last run mode wins.
        {"/X /Q /U /R", kRunReinstall, false, nullptr, -1},
        {"//--/", kRunInstall, false, nullptr, -1},
        {"s", kRunInstall, true, nullptr, -1},  // the text before the first separator is a token too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        COMMAND_LINE line = ParseCommandLine(c.text);
        EXPECT_EQ(c.mode, line.runMode);
        EXPECT_EQ(c.silent, line.silent);
        EXPECT_EQ(c.destination != nullptr, line.destinationGiven);
        if (c.destination) EXPECT_EQ(c.destination, line.destination);
        EXPECT_EQ(c.language >= 0, line.languageGiven);
        if (c.language >= 0) EXPECT_EQ(c.language, line.language);
    }
}

}  // namespace
