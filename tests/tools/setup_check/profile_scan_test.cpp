// The line-aware scan reads a profile as the reader does (same sections, same first values),
// and knows the line of each.
#include "profile/profile.h"
#include "profile_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using setup_check::ScanFault;
using setup_check::ScannedFile;

// One lookup: scan the text, find the section and then the key, and expect the key's 1-based line
// and its value.
struct LINE_CASE {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    int line;  // 0: the key must be missing
    const char* value;
};

const LINE_CASE kLines[] = {
    {"plain", "[A]\nK = v\n", "A", "K", 2, "v"},
    {"crlf and blank lines", "[A]\r\n\r\n\r\nK = v\r\n", "A", "K", 4, "v"},
    {"lone CR", "[A]\rX = 1\rK = v\r", "A", "K", 3, "v"},
    {"line comment", "[A] // c\nK = v // note\n", "A", "K", 2, "v"},
    {"quoted comment stays", "[A]\nK = \"http://x\"\n", "A", "K", 2, "\"http://x\""},
    {"block comment joins lines", "[A]\nK = 1/* a\nb */2\n", "A", "K", 2, "12"},
    {"block comment before key", "[A]\n/* a\nb\n*/ K = v\n", "A", "K", 4, "v"},
    {"first copy wins", "[A]\nK = 1\nK = 2\n", "A", "K", 2, "1"},
    {"merged section", "[A]\nX = 1\n[B]\n[a]\nK = v\n", "A", "K", 5, "v"},
    {"any case", "[Main]\nkey = v\n", "MAIN", "KEY", 2, "v"},
    {"quoted header", "[ \"A\" ]\nK = v\n", "A", "K", 2, "v"},
    {"not a header", "[A]\n[B] x\n", "A", "[B] x", 2, ""},
    {"before a header", "K = v\n[A]\n", "A", "K", 0, ""},
};

TEST(ProfileScanTest, FindsKeysWhereTheReaderDoes) {
    for (const LINE_CASE& c : kLines) {
        SCOPED_TRACE(c.name);
        const ScannedFile file = ScannedFile::Scan(c.text);
        const setup_check::SCANNED_LINE* line = file.FindKey(file.FindSection(c.section), c.key);
        if (c.line == 0) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->line, c.line);
        EXPECT_EQ(line->value, c.value);
    }
}

TEST(ProfileScanTest, NulEndsTheData) {
    // The length 17 keeps the NUL in the view: 4 bytes of header, 6 of J's line, the NUL, then 6
    // of K's line, which must be ignored.
    const ScannedFile file = ScannedFile::Scan(std::string_view("[A]\nJ = 1\n\0K = v\n", 17));
    EXPECT_NE(file.FindKey(file.FindSection("A"), "J"), nullptr);
    EXPECT_EQ(file.FindKey(file.FindSection("A"), "K"), nullptr);
}

struct FAULT_CASE {
    const char* name;
    std::string text;
    ScanFault fault;
    int line;
};

TEST(ProfileScanTest, ReportsWhatTheReaderPassesOver) {
    const FAULT_CASE cases[] = {
        {"outside", "X = 1\n[A]\n", ScanFault::OutsideSection, 1},
        {"open header", "[A]\n[B\n", ScanFault::OpenHeader, 2},
        {"UTF-8 mark", "\xEF\xBB\xBF[A]\n", ScanFault::ByteOrderMark, 1},
        {"UTF-16 mark", std::string("\xFF\xFE[\0A\0]\0", 8), ScanFault::Utf16, 1},
        {"long line", "[A]\nK = " + std::string(5000, 'x') + "\nL = 1\n", ScanFault::LongLine, 2},
        {"open block", "[A]\nK = 1\n/* no end\nL = 2\n", ScanFault::OpenBlockComment, 3},
    };
    for (const FAULT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannedFile file = ScannedFile::Scan(c.text);
        bool found = false;
        // A case passes if any reported fault has the expected kind on the expected line; other
        // faults may be reported too.
        for (const setup_check::SCAN_FAULT& f : file.Faults())
            found = found || (f.fault == c.fault && f.line == c.line);
        EXPECT_TRUE(found);
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode passes CR bytes through unchanged, so line endings reach the scan as stored.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every section and first key value of the sample medium's profiles, scanned, equals what the
// profile reader itself stores.
TEST(ProfileScanTest, AgreesWithTheReaderOnTheSampleMedium) {
    const std::filesystem::path sample = SETUP_SAMPLE_MEDIUM;
    for (const char* relative : {"Setup.dat", "data/kxinst.kxi", "data/kxinst.cmd", "data/String/Lang_EN.str",
                                 "data/String/Lang_JP.str", "data/String/Lang_HB.str"}) {
        SCOPED_TRACE(relative);
        const std::string path = (sample / relative).string();
        const ScannedFile file = ScannedFile::Scan(ReadFile(path));
        CProfile profile(path.c_str(), nullptr);
        ASSERT_FALSE(file.Sections().empty());
        for (const setup_check::SCANNED_SECTION& section : file.Sections()) {
            ASSERT_NE(profile.MainList().FindSection(section.name.c_str()), nullptr) << section.name;
            for (const setup_check::SCANNED_LINE& line : section.lines) {
                // Only the first line for each key is compared, because later copies are passed
                // over (see the "first copy wins" row).
                if (file.FindKey(&section, line.key) != &line) continue;
                // A zeroed buffer whose size, 8192, is passed to GetValue as the limit.
                char value[8192] = {};
                ASSERT_TRUE(profile.MainList().GetValue(section.name.c_str(), line.key.c_str(), value, sizeof value, 0))
                    << section.name << "." << line.key;
                EXPECT_EQ(value, line.value) << section.name << "." << line.key;
            }
        }
    }
}

}  // namespace
