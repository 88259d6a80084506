#include "fileops/wow64_path.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(ToWow64SourcePath, RedirectsTheSystemFolderAndUpperCases) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Windows\\System32\\Drivers", "C:\\WINDOWS\\SYSWOW64\\DRIVERS"},
        {"D:\\Driver\\x86", "D:\\DRIVER\\X86"},
        {"C:\\Windows\\System32", "C:\\WINDOWS\\SYSTEM32"},  // only the folder between backslashes
        {"C:\\System32\\a\\System32\\b", "C:\\SYSWOW64\\A\\SYSWOW64\\B"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.expected, ToWow64SourcePath(c.path));
    }
}

// Only a 32-bit process on 64-bit Windows finds its system folder's files in SysWOW64; a
// 64-bit Setup's files are in System32 itself.
TEST(SourcePathAsSystemSees, RewritesOnlyForA32BitProcessOn64BitWindows) {
    struct Case {
        bool process64;
        bool windows64;
        const char* expected;
    } cases[] = {
        {false, false, "C:\\Windows\\System32\\drivers\\Orvane"},
        {false, true, "C:\\WINDOWS\\SYSWOW64\\DRIVERS\\ORVANE"},
        {true, true, "C:\\Windows\\System32\\drivers\\Orvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.process64 ? "64" : "32") + "-bit process on " + (c.windows64 ? "64" : "32") +
                     "-bit Windows");
        EXPECT_EQ(c.expected, SourcePathAsSystemSees("C:\\Windows\\System32\\drivers\\Orvane", c.process64,
                                                     c.windows64));
    }
}

}  // namespace
}  // namespace setup
