#include "environment/path_rules.h"

#include "common/ansi_text.h"

#include "support/code_page_scope.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* value;
    const char* expected;
};

TEST(PathRules, ResolveAgainstTheSetupFolder) {
    const PathCase cases[] = {
        {"..\\common\\x.ini", "D:\\Medium\\common\\x.ini"},
        {"C:\\x.ini", "C:\\x.ini"},
        {"D:", "D:"},
        {"data\\x.ini", "D:\\Medium\\Disk1\\data\\x.ini"},
        {".\\data\\kxinst.kxi", "D:\\Medium\\Disk1\\data\\kxinst.kxi"},
        {"$SRC_DIR$\\a.dll", "D:\\Medium\\Disk1\\D:\\Medium\\Disk1\\a.dll"},
        {"\\\\server\\share\\data\\Kxrun.dll", "\\\\server\\share\\data\\Kxrun.dll"},  // full path
        {"C:/x.ini", "C:/x.ini"},
        {"", "D:\\Medium\\Disk1\\"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(setup::ResolveProfilePathText(c.value, "D:\\Medium\\Disk1"), c.expected);
    }
    // A drive value that starts with the macro keeps its form once the macro is replaced.
    EXPECT_EQ(setup::ResolveProfilePathText("C:\\$SRC_DIR$", "E:\\M"), "C:\\E:\\M");
}

TEST(PathRules, ParentOfARootSetupFolderIsTheRoot) {
    EXPECT_EQ(setup::ResolveProfilePathText("..\\x.ini", "E:"), "E:\\x.ini");
}

// A setup folder whose last name ends in a 0x5C trail byte (機能 in code page 932): its
// parent is the folder above, not the name cut after its first byte.
TEST(PathRules, ParentOfASetupFolderEndingInATrailByte) {
    test_support::CodePageScope codePage(932);
    EXPECT_EQ(setup::ResolveProfilePathText("..\\x.ini", "D:\\Medium\\\x8B\x40\x94\x5C"), "D:\\Medium\\x.ini");
}

TEST(PathRules, StringFileFormatIsNeverAPrintfFormat) {
    const std::tuple<const char*, const char*> cases[] = {
        {".\\data\\String\\Lang_%s.str", ".\\data\\String\\Lang_KR.str"},
        {"Lang_%s_%s.str", "Lang_KR_%s.str"},
        {"Lang_%d%n%s.str", "Lang_%d%nKR.str"},
        {"Lang.str", "Lang.str"},
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(setup::ApplyStringFileFormat(format, "KR"), expected);
    }
}

}  // namespace
