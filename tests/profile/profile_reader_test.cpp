/*
 * Checks that INI-style text is parsed into sections of key/value entries, read back through Dump
 * as "[section]\n" followed by "key|value\n" lines. Later groups load text through LoadMain or
 * from scratch files, then query it with GetString, ConvertDefinedString, GetControl, GetDword,
 * GetAllKey and GetSectionName. Each query is checked on its returned code and on its output
 * buffer. The helpers pre-fill that buffer with '#' or zeros, so any byte a call leaves alone
 * shows up in the comparison.
 */
#include "profile/profile.h"

#include "common/ansi_text.h"
#include "profile_test_support.h"
#include "support/code_page_scope.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using profile_test::Dump;
using profile_test::TextProfile;

// A nonzero load result is reported, but the dump is still returned, so the case also fails on its
// content.
std::string Parse(const std::string& text) {
    TextProfile profile;
    EXPECT_EQ(profile.LoadMain(text), 0u);
    return Dump(profile.MainList());
}

// file is a std::string, so cases built with an explicit length keep their embedded NUL bytes.
// name becomes the generated test name through the lambda at the end, so it must stay a unique
// identifier.
struct ParseCase {
    const char* name;
    std::string file;
    std::string model;
};

class ProfileSyntax : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ProfileSyntax, BuildsModel) { EXPECT_EQ(Parse(GetParam().file), GetParam().model); }

// After "K=" this line is 4097 bytes long, two past the 4095 bytes that LineOf4095Bytes ("K=" plus
// 4093) shows still being read.
const std::string kLong4095(4095, 'v');

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSyntax,
    ::testing::Values(
        ParseCase{"LineCommentAfterValue", "[S]\r\nKEY = value // note\r\n", "[S]\nKEY|value\n"},
        ParseCase{"QuotedValueKeepsSlashes", "[S]\nURL = \"http://host/x\"\n", "[S]\nURL|\"http://host/x\"\n"},
        ParseCase{"UnquotedValueCutAtSlashes", "[S]\nURL = http://host/x\n", "[S]\nURL|http:\n"},
        ParseCase{"InlineBlockComment", "[S]\nA = 1 /* a */ B = 2\n", "[S]\nA|1  B = 2\n"},
        ParseCase{"BlockCommentJoinsLines", "[S]\nX = 1/* one\ntwo\nthree */2\nY = 3\n", "[S]\nX|12\nY|3\n"},
        ParseCase{"BlankLinesLeaveNoTrace", "[S]\r\nA=1\r\n\r\n\r\n\r\nB=2\r\n", "[S]\nA|1\nB|2\n"},
        ParseCase{"LfOnlyReadsLikeCrLf", "[S]\nA=1\n\n\n\nB=2\n", "[S]\nA|1\nB|2\n"},
        ParseCase{"LoneCrEndsLines", "[S]\rA=1\rB=2", "[S]\nA|1\nB|2\n"},
        ParseCase{"NoFinalLineBreak", "[S]\nA=1", "[S]\nA|1\n"},
        ParseCase{"UnterminatedBlockDropsRest", "[S]\nA=1\n/* open\n[T]\nB=2\n", "[S]\nA|1\n"},
        ParseCase{"RepeatedHeaderMerges", "[Main]\nA=1\n[Other]\nO=o\n[main]\nB=2\n", "[Main]\nA|1\nB|2\n[Other]\nO|o\n"},
        ParseCase{"ByteOrderMarkHidesHeader", "\xEF\xBB\xBF[Main]\nA=1\n", ""},
        ParseCase{"LinesBeforeHeaderDropped", "A=1\nbare\n[S]\nB=2\n", "[S]\nB|2\n"},
        ParseCase{"HeaderWithTextIsKeyLine", "[S]\n[A] x\n", "[S]\n[A] x|\n"},
        ParseCase{"HeaderNameDecorations", "[ \"Sp ace\" ]\nA=1\n", "[Sp ace]\nA|1\n"},
        ParseCase{"LineTrimmedAndSplit", "[S]\n \t K \t= \t v = w \t\n", "[S]\nK|v = w\n"},
        ParseCase{"EmptyValueAndEmptyKey", "[S]\nA=\n=v\n", "[S]\nA|\n|v\n"},
        ParseCase{"UnbalancedQuoteKeepsCommentsOff", "[S]\nA = \"x // y\nB = 2 // z\"\nC = 3 // cut\n",
                  "[S]\nA|\"x // y\nB|2 // z\"\nC|3\n"},
        ParseCase{"CommentOnlyLine", "[S]\n// all comment\nA=1\n  // indented\n", "[S]\nA|1\n"},
        ParseCase{"NulEndsDataDropsOpenLine", std::string("[S]\nA=1\nB=2\0\nC=3\n", 17), "[S]\nA|1\n"},
        ParseCase{"NulAfterBreak", std::string("[S]\nA=1\n\0B=2\n", 13), "[S]\nA|1\n"},
        ParseCase{"NulInsideCommentIsDropped", std::string("[S]\nA=1 // \0x\nB=2\n", 18), "[S]\nA|1\nB|2\n"},
        ParseCase{"LineOf4095Bytes", "[S]\nK=" + std::string(4093, 'v') + "\nB=2\n",
                  "[S]\nK|" + std::string(4093, 'v') + "\nB|2\n"},
        ParseCase{"LineOver4095EndsReading", "[S]\nA=1\nK=" + kLong4095 + "\nB=2\n", "[S]\nA|1\n"},
        ParseCase{"SectionNameOver255Rejected", "[" + std::string(256, 'n') + "]\nA=1\n[T]\nB=2\n", "[T]\nB|2\n"},
        ParseCase{"SectionName255Kept", "[" + std::string(255, 'n') + "]\nA=1\n",
                  "[" + std::string(255, 'n') + "]\nA|1\n"},
        ParseCase{"KeyOver255Dropped", "[S]\n" + std::string(256, 'k') + "=1\nB=2\n", "[S]\nB|2\n"},
        ParseCase{"EmptyFile", "", ""},
        ParseCase{"SingleByte", "[", ""},
        ParseCase{"EmptyHeader", "[]\nA=1\n", "[]\nA|1\n"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A line is a header only when it is exactly one bracketed name: "[]" counts, but trailing text, a
// lone "[", the empty string and null do not.
TEST(ProfileSyntaxHeader, IsSection) {
    EXPECT_TRUE(TextProfile::IsSection("[A]"));
    EXPECT_TRUE(TextProfile::IsSection("[]"));
    EXPECT_FALSE(TextProfile::IsSection("[A] x"));
    EXPECT_FALSE(TextProfile::IsSection("["));
    EXPECT_FALSE(TextProfile::IsSection(""));
    EXPECT_FALSE(TextProfile::IsSection(nullptr));
}

// LoadFile returns 2 for a missing file and 87 for an empty or null path. Create and Reload return
// 0 even when the main file is missing, and report the outcome only through IsLoaded and
// IsStringsLoaded.
TEST(ProfileLoading, FilesFlagsAndErrors) {
    test_support::ScratchFolder folder{"profiletest"};
    std::string main = folder.File("main.ini"), strings = folder.File("strings.str");
    test_support::WriteBytes(main, "[S]\nA=1\n");
    test_support::WriteBytes(strings, "[Strings]\n%X%=x\n");

    TextProfile profile;
    EXPECT_EQ(profile.LoadFile(folder.File("missing.ini").c_str(), profile.MainList()), 2u);
    EXPECT_EQ(profile.LoadFile("", profile.MainList()), 87u);
    EXPECT_EQ(profile.LoadFile(nullptr, profile.MainList()), 87u);

    EXPECT_EQ(profile.Create(folder.File("missing.ini").c_str(), strings.c_str()), 0u);
    EXPECT_FALSE(profile.IsLoaded());
    EXPECT_FALSE(profile.IsStringsLoaded());  // only tried after the main file loaded

    EXPECT_EQ(profile.Create(main.c_str(), folder.File("missing.str").c_str()), 0u);
    EXPECT_TRUE(profile.IsLoaded());
    EXPECT_FALSE(profile.IsStringsLoaded());
    EXPECT_EQ(std::string(profile.Path()), main);

    // Calling Create again on a loaded profile adds B next to the A already held instead of
    // replacing the list.
    test_support::WriteBytes(main, "[S]\nB=2\n");
    EXPECT_EQ(profile.Create(main.c_str(), strings.c_str()), 0u);  // merges
    EXPECT_TRUE(profile.IsStringsLoaded());
    EXPECT_EQ(Dump(profile.MainList()), "[S]\nA|1\nB|2\n");

    // Reload, unlike Create, clears the old content first, so only B survives; a null strings path
    // leaves the strings unloaded.
    EXPECT_EQ(profile.Reload(profile.Path(), nullptr), 0u);  // its own path, as a language change does
    EXPECT_TRUE(profile.IsLoaded());
    EXPECT_EQ(Dump(profile.MainList()), "[S]\nB|2\n");
    EXPECT_FALSE(profile.IsStringsLoaded());

    // Reloading a missing file still returns 0, but leaves the profile empty and not loaded.
    EXPECT_EQ(profile.Reload(folder.File("missing.ini").c_str(), nullptr), 0u);
    EXPECT_FALSE(profile.IsLoaded());
    EXPECT_EQ(Dump(profile.MainList()), "");

    CProfile constructed(main.c_str(), strings.c_str());
    EXPECT_TRUE(constructed.IsLoaded());
    EXPECT_TRUE(constructed.IsStringsLoaded());
}

// A path naming the scratch folder itself must fail with some nonzero code and leave the main list
// empty.
TEST(ProfileLoading, FolderIsNotAProfile) {
    test_support::ScratchFolder folder{"profiletest"};
    TextProfile profile;
    std::string self = folder.File("");
    EXPECT_NE(profile.LoadFile(self.c_str(), profile.MainList()), 0u);
    EXPECT_EQ(Dump(profile.MainList()), "");
}

// --- values -----------------------------------------------------------------------------

// Forty references of 400 bytes each: 16,000 bytes once resolved, with no loop.
std::string FortyStrings() {
    // The letter is chosen by i % 26, so %R26% again uses 'a'. The values are plain text, so
    // resolving one never leads to another.
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "%R" + std::to_string(i) + "% = " + std::string(400, char('a' + i % 26)) + "\n";
    return lines;
}
// 190 bytes in all: ten four-byte names %R0%..%R9% and thirty five-byte names %R10%..%R39%.
std::string FortyReferences() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "%R" + std::to_string(i) + "%";
    return text;
}
std::string FortyResolved() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::string(400, char('a' + i % 26));
    return text;
}

// [Strings] supplies a chain (%A% is x%B%, so "xy"), self-references, a two-name cycle (%P1%,
// %P2%) and a 3000-byte %LONG%. [V] holds the values the tests read.
class ProfileValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(profile_.LoadMain("[Strings]\n" + FortyStrings() +
                                    "%A% = x%B%\n"
                                    "%B% = y\n"
                                    "%Q% = \"\"quoted\"\"\n"
                                    "%SELF% = a%SELF%\n"
                                    "%SAME% = %SAME%\n"
                                    "%P1% = %P2%\n"
                                    "%P2% = %P1%\n"
                                    "%LONG% = " + std::string(3000, 'L') + "\n"
                                    "[V]\n"
                                    "Ref = [%A%]\n"
                                    "Percent = 100%\n"
                                    "Undefined = %NOSUCH%\n"
                                    "Escaped = a\\nb\\rc\n"
                                    "Quoted = %Q%\n"
                                    "Self = %SELF%\n"
                                    "Same = <%SAME%>\n"
                                    "Ping = %P1%\n"
                                    "Long = %A%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%%LONG%\n"
                                    "Cut = %LONG%\n"
                                    "Many = %A%%A%%A%%A%\n"
                                    "Forty = " + FortyReferences() + "\n"),
                  0u);
    }
    // strnlen is bounded by size, so a call that writes no terminator returns the whole buffer,
    // '#' bytes included, and fails the comparison visibly.
    std::string Get(const char* key, bool escapes = false, unsigned long size = 64, unsigned long* rc = nullptr) {
        std::string buffer(size, '#');
        unsigned long result = profile_.GetString("V", key, buffer.data(), size, escapes);
        if (rc) *rc = result;
        return buffer.substr(0, strnlen(buffer.data(), size));
    }
    // At most size bytes are copied, so a text as long as the buffer has no terminator. For
    // "[%A%]" with size 4, the buffer holds "[%A%" and converts to "[xy".
    unsigned long Convert(std::string& text, unsigned long size, bool escapes = false) {
        std::string buffer(size, '\0');
        std::memcpy(buffer.data(), text.data(), std::min<std::size_t>(text.size(), size));
        unsigned long rc = profile_.ConvertDefinedString(buffer.data(), size, escapes);
        text = buffer.substr(0, strnlen(buffer.data(), size));
        return rc;
    }
    TextProfile profile_;
};

// An undefined reference and a lone percent sign stay as written, with result 0. "\n" and "\r"
// become control characters only when escapes is true. The doubled quotes around the %Q%
// definition do not reach the result.
TEST_F(ProfileValues, ReferencesResolve) {
    struct Case {
        const char* key;
        bool escapes;
        std::string expected;
    } cases[] = {
        {"Ref", false, "[xy]"},
        {"Percent", false, "100%"},
        {"Undefined", false, "%NOSUCH%"},
        {"Escaped", false, "a\\nb\\rc"},
        {"Escaped", true, "a\nb\rc"},
        {"Quoted", false, "quoted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        unsigned long rc = 99;
        EXPECT_EQ(Get(c.key, c.escapes, 64, &rc), c.expected);
        EXPECT_EQ(rc, 0u);
    }
}

// 13 means the last reference looked up was undefined, even after earlier ones resolved. 14 means
// the resolved text does not fit, and the buffer is left as it was. 87 comes back for empty text,
// a null buffer or a zero size. Forty resolves to 16000 bytes, so 16001 leaves room for the
// terminator and 16000 does not.
TEST_F(ProfileValues, ConvertResults) {
    struct Case {
        std::string text;
        unsigned long size;
        unsigned long rc;
        std::string after;
    } cases[] = {
        {"[%A%]", 64, 0, "[xy]"},
        {"100%", 64, 0, "100%"},
        {"%NOSUCH%", 64, 13, "%NOSUCH%"},
        {"%B% %NOSUCH%", 64, 13, "y %NOSUCH%"},  // the last lookup decides
        {"%NOSUCH% %B%", 64, 0, "%NOSUCH% y"},
        {"%a%", 64, 0, "xy"},                    // names match case-insensitively
        {"[%A%]", 5, 0, "[xy]"},
        {"[%A%]", 4, 0, "[xy"},                  // the text is what the buffer holds
        {"%LONG%", 64, 14, "%LONG%"},            // does not fit: left as it was
        {"%B%%B%", 64, 0, "yy"},
        {FortyReferences(), 16001, 0, FortyResolved()},
        {FortyReferences(), 16000, 14, FortyReferences()},  // one byte short for the NUL
        {"", 64, 87, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(Convert(text, c.size), c.rc);
        EXPECT_EQ(text, c.after);
    }
    EXPECT_EQ(profile_.ConvertDefinedString(nullptr, 10, false), 87u);
    char one[1] = {'\0'};
    EXPECT_EQ(profile_.ConvertDefinedString(one, 0, false), 87u);
}

// Each key refers to itself, directly or through another name. Converting the raw value must stop
// with 14, and the elapsed time is checked to stay under five seconds.
TEST_F(ProfileValues, SelfReferenceStops) {
    for (const char* key : {"Self", "Same", "Ping"}) {
        SCOPED_TRACE(key);
        auto start = std::chrono::steady_clock::now();
        unsigned long rc = 99;
        std::string value = Get(key, false, 256, &rc);
        EXPECT_EQ(rc, 0u);  // GetString keeps its result; the buffer keeps the raw value
        EXPECT_EQ(value, profile_.MainList().FindKey(profile_.MainList().FindSection("V"), key, 0)->value);
        std::string text = value;
        EXPECT_EQ(Convert(text, 32768), 14u);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

// Resolved "[xy]" needs 5 bytes with its terminator. With size 4 the raw "[%A%]" is cut to three
// bytes plus NUL, and the result is still 0.
TEST_F(ProfileValues, BufferSizes) {
    unsigned long rc = 99;
    // The resolved text does not fit: the raw value, cut, stays.
    EXPECT_EQ(Get("Ref", false, 4, &rc), "[%A");
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(Get("Ref", false, 5, &rc), "[xy]");
    // A raw value cut by the buffer is still resolved whole.
    EXPECT_EQ(Get("Many", false, 10, &rc), "xyxyxyxy");
    // 3000 bytes of L plus the terminator fill exactly 3001 bytes.
    EXPECT_EQ(Get("Cut", false, 3001, &rc), std::string(3000, 'L'));
    EXPECT_EQ(Get("Forty", false, 16001, &rc), FortyResolved());
    EXPECT_EQ(Get("Ref", false, 1, &rc), "");
    EXPECT_EQ(rc, 0u);
    char buffer[4] = {'#', '#', '#', '#'};
    // A null buffer or zero size gives 87. A missing section or key, including a null name, gives
    // 13. None of these calls writes to the buffer, as the check on its first byte shows.
    EXPECT_EQ(profile_.GetString("V", "Ref", buffer, 0, false), 87u);
    EXPECT_EQ(profile_.GetString("V", "Ref", nullptr, 4, false), 87u);
    EXPECT_EQ(profile_.GetString("V", "Missing", buffer, sizeof(buffer), false), 13u);
    EXPECT_EQ(profile_.GetString("Missing", "Ref", buffer, sizeof(buffer), false), 13u);
    EXPECT_EQ(profile_.GetString(nullptr, "Ref", buffer, sizeof(buffer), false), 13u);
    EXPECT_EQ(profile_.GetString("V", nullptr, buffer, sizeof(buffer), false), 13u);
    EXPECT_EQ(buffer[0], '#');
    // Beyond the 32768-byte work limit the text stays unresolved.
    std::string value = Get("Long", false, 40000, &rc);
    EXPECT_EQ(value.substr(0, 9), "%A%%LONG%");
}

// An empty or null name, a null buffer or a zero size gives 87; an unknown name gives 13.
TEST_F(ProfileValues, StringValueLookup) {
    char buffer[8];
    EXPECT_EQ(profile_.GetStringValue("%B%", buffer, sizeof(buffer)), 0u);
    EXPECT_STREQ(buffer, "y");
    EXPECT_EQ(profile_.GetStringValue("B", buffer, sizeof(buffer)), 13u);  // names keep their percent signs
    EXPECT_EQ(profile_.GetStringValue("", buffer, sizeof(buffer)), 87u);
    EXPECT_EQ(profile_.GetStringValue(nullptr, buffer, sizeof(buffer)), 87u);
    EXPECT_EQ(profile_.GetStringValue("%B%", nullptr, sizeof(buffer)), 87u);
    EXPECT_EQ(profile_.GetStringValue("%B%", buffer, 0), 87u);
}

// The strings file's [STRINGS] and %name% match the main names case-insensitively, so its quoted
// "language" wins for %NAME%, without its quotes. %ONLY%, absent there, still comes from the main
// file.
TEST(ProfileStringFile, SearchedBeforeMainStrings) {
    test_support::ScratchFolder folder{"profiletest"};
    std::string main = folder.File("main.ini"), strings = folder.File("lang.str");
    test_support::WriteBytes(main, "[Strings]\n%NAME% = main\n%ONLY% = main only\n[V]\nK = %NAME%/%ONLY%\n");
    test_support::WriteBytes(strings, "[STRINGS]\n%name% = \"language\"\n");
    CProfile profile(main.c_str(), strings.c_str());
    char buffer[64];
    ASSERT_EQ(profile.GetString("V", "K", buffer, sizeof(buffer), false), 0u);
    EXPECT_STREQ(buffer, "language/main only");
    CProfile mainOnly(main.c_str(), nullptr);
    ASSERT_EQ(mainOnly.GetString("V", "K", buffer, sizeof(buffer), false), 0u);
    EXPECT_STREQ(buffer, "main/main only");
}

// Under code page 932, 0x83 starts a double-byte character whose second byte is the backslash
// byte. That pair is left alone, and only the later backslash-n becomes a line feed.
TEST(ProfileValuesDoubleByte, TrailBackslashIsNoEscape) {
    const test_support::CodePageScope japanese(932);
    TextProfile profile;
    ASSERT_EQ(profile.LoadMain("[V]\nK = \x83\x5Cn\\n\n"), 0u);
    char buffer[16];
    ASSERT_EQ(profile.GetString("V", "K", buffer, sizeof(buffer), true), 0u);
    EXPECT_STREQ(buffer, "\x83\x5Cn\n");
}

// --- numbers ------------------------------------------------------------------------------

TEST(ProfileNumbers, StringToDword) {
    // Hexadecimal needs a 0x or 0X prefix. Leading blanks and "+" are skipped, and trailing text
    // is ignored. Only the low 32 bits are kept: "-1" gives 4294967295, "4294967296" gives 0 and
    // "0x123456789" gives 0x23456789.
    struct Case {
        const char* text;
        unsigned long value;
    } cases[] = {
        {"0x1F", 31}, {"0X1f", 31}, {"31", 31}, {"-1", 4294967295ul}, {"0x123456789", 0x23456789},
        {"abc", 0}, {"  +42", 42}, {"12abc", 12}, {"", 0}, {"0x20 ", 0x20}, {" 0x20", 0x20},
        {"4294967296", 0}, {"-2147483648", 0x80000000ul}, {"0xG1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CProfile::StringToDword(c.text), c.value);
    }
    EXPECT_EQ(CProfile::StringToDword(nullptr), 0u);
}

class ProfileTuples : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(profile_.LoadMain("[C]\n"
                                    "Red = 255,0,0\n"
                                    "Wrap = 256, 0x101, 2\n"
                                    "Two = 0,255\n"
                                    "Spaced = 10, 0x20\n"
                                    "Sparse = ,,5,,6,\n"
                                    "One = 5\n"
                                    "Rect = 1,2,3,4,5\n"
                                    "Negative = -1,-2\n"
                                    "Ref = %X%\n"
                                    "[Strings]\n%X% = 1,2\n"),
                  0u);
    }
    TextProfile profile_;
};

// A color packs three numbers, each cut to its low byte, as first + second × 256 + third × 65536.
// Wrap's 256, 0x101 and 2 give 0 + 256 + 131072. Fewer numbers give 87, a missing key gives 13,
// and a failed call leaves the preset 7.
TEST_F(ProfileTuples, Colors) {
    struct Case {
        const char* key;
        unsigned long rc;
        unsigned long color;
    } cases[] = {
        {"Red", 0, 255}, {"Wrap", 0, 0 + 1 * 256 + 2 * 65536}, {"Two", 87, 7}, {"Missing", 13, 7}, {"One", 87, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        unsigned long color = 7;
        EXPECT_EQ(profile_.GetControl("C", c.key, &color), c.rc);
        EXPECT_EQ(color, c.color);
    }
}

// Sizes and points need two numbers and rectangles four; extra numbers are ignored (Rect has
// five). Empty fields are skipped, so ",,5,,6," reads as 5,6. A missing key gives 13 for a size
// but 87 for a point or rectangle.
TEST_F(ProfileTuples, SizesPointsRectangles) {
    struct Case {
        const char* key;
        unsigned long sizeRc, pointRc, rectRc;
        int a, b;
    } cases[] = {
        {"Spaced", 0, 0, 87, 10, 32},
        {"Sparse", 0, 0, 87, 5, 6},
        {"Negative", 0, 0, 87, -1, -2},
        {"Rect", 0, 0, 0, 1, 2},
        {"One", 87, 87, 87, 0, 0},
        {"Missing", 13, 87, 87, 0, 0},
        {"Ref", 87, 87, 87, 0, 0},  // raw values: no reference expansion
        {"", 87, 87, 87, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PROFILE_SIZE size{};
        PROFILE_POINT point{};
        PROFILE_RECT rect{};
        EXPECT_EQ(profile_.GetControl("C", c.key, &size), c.sizeRc);
        EXPECT_EQ(profile_.GetControl("C", c.key, &point), c.pointRc);
        EXPECT_EQ(profile_.GetControl("C", c.key, &rect), c.rectRc);
        if (c.sizeRc == 0) {
            EXPECT_EQ(size.cx, c.a);
            EXPECT_EQ(size.cy, c.b);
            EXPECT_EQ(point.x, c.a);
            EXPECT_EQ(point.y, c.b);
        }
    }
    PROFILE_RECT rect{};
    ASSERT_EQ(profile_.GetControl("C", "Rect", &rect), 0u);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.bottom, 4);
    EXPECT_EQ(profile_.GetControl(nullptr, "Red", &rect), 87u);
    EXPECT_EQ(profile_.GetControl("C", nullptr, static_cast<PROFILE_SIZE*>(nullptr)), 87u);
    EXPECT_EQ(profile_.GetControl("C", "Red", static_cast<unsigned long*>(nullptr)), 87u);
}

TEST_F(ProfileTuples, Dwords) {
    unsigned long value = 7;
    EXPECT_EQ(profile_.GetDword("C", "One", &value), 0u);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(profile_.GetDword("C", "Spaced", &value), 0u);  // one number: "0X" turns all of it hexadecimal
    EXPECT_EQ(value, 0x100020u);
    EXPECT_EQ(profile_.GetDword("C", "Missing", &value), 13u);
    EXPECT_EQ(profile_.GetDword("C", "Spaced", nullptr), 87u);
}

// --- listings -----------------------------------------------------------------------------

class ProfileListing : public ::testing::Test {
protected:
    // [L] holds a reference, a line without "=" and an escape sequence; [Empty] has no keys.
    void SetUp() override {
        ASSERT_EQ(profile_.LoadMain("[L]\n"
                                    "A = %X%\n"
                                    "bare\n"
                                    "E = 1\\n2\n"
                                    "[Empty]\n"
                                    "[Strings]\n%X% = ex\n"),
                  0u);
    }
    // The whole buffer is returned, so padding and terminators past the listed text are compared
    // too.
    std::string List(const char* section, unsigned long size, bool skipBare, unsigned long* rc) {
        std::string buffer(size, '#');
        *rc = profile_.GetAllKey(section, buffer.data(), size, skipBare);
        return buffer;
    }
    TextProfile profile_;
};

// Entries come out as "key = value", with references resolved and escapes turned into control
// characters. Each entry ends with NUL, and one more NUL closes the list: 7 + 5 + 8 + 1 = 21
// bytes. skipBare drops lines without "=", and section names match case-insensitively.
TEST_F(ProfileListing, GetAllKey) {
    const std::string full("A = ex\0bare\0E = 1\n2\0\0", 21);
    const std::string noBare("A = ex\0E = 1\n2\0\0", 16);
    unsigned long rc = 99;
    EXPECT_EQ(List("L", 21, false, &rc), full);
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(List("l", 16, true, &rc), noBare);
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(List("L", 20, false, &rc), std::string("A = ex\0bare\0\0\0\0\0\0\0\0\0", 20));  // entries copied stay
    EXPECT_EQ(rc, 14u);
    // Even a one-byte buffer gets its NUL when the list does not fit. An empty section gives zeros
    // with 0, and a missing one gives zeros with 13.
    EXPECT_EQ(List("L", 1, false, &rc), std::string(1, '\0'));
    EXPECT_EQ(rc, 14u);
    EXPECT_EQ(List("Empty", 4, false, &rc), std::string(4, '\0'));
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(List("Missing", 4, false, &rc), std::string(4, '\0'));
    EXPECT_EQ(rc, 13u);
    char buffer[4];
    EXPECT_EQ(profile_.GetAllKey(nullptr, buffer, 4, false), 87u);
    EXPECT_EQ(profile_.GetAllKey("L", nullptr, 4, false), 87u);
    EXPECT_EQ(profile_.GetAllKey("L", buffer, 0, false), 87u);
}

// In multi mode, names are NUL-separated and closed by one extra NUL: 2 + 6 + 8 + 1 = 17 bytes,
// with any bytes past that zeroed. Otherwise each name is followed by a space, and the text ends
// with NUL. When the names do not fit, the result is 14: names that fit stay, and the rest is
// zeroed, or filled with spaces in blank mode.
TEST_F(ProfileListing, GetSectionName) {
    struct Case {
        unsigned long size;
        bool multi;
        unsigned long rc;
        std::string buffer;
    } cases[] = {
        {23, true, 0, std::string("L\0Empty\0Strings\0\0\0\0\0\0\0", 23)},
        {17, true, 0, std::string("L\0Empty\0Strings\0\0", 17)},
        {16, true, 14, std::string("L\0Empty\0\0\0\0\0\0\0\0\0", 16)},
        {17, false, 0, std::string("L Empty Strings \0", 17)},
        {16, false, 14, std::string("L Empty        \0", 16)},
        {1, false, 14, std::string(1, '\0')},
        {1, true, 14, std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.multi ? " multi" : " blanks"));
        std::string buffer(c.size, '#');
        EXPECT_EQ(profile_.GetSectionName(buffer.data(), c.size, c.multi), c.rc);
        EXPECT_EQ(buffer, c.buffer);
    }
    TextProfile empty;
    char buffer[4];
    EXPECT_EQ(empty.GetSectionName(buffer, sizeof(buffer), true), 13u);
    EXPECT_EQ(empty.GetSectionName(nullptr, 4, true), 87u);
    EXPECT_EQ(empty.GetSectionName(buffer, 0, true), 87u);
    TextProfile unnamed;
    // Sections with empty names, written [] or [""], are left out of the listing, so only N
    // appears.
    ASSERT_EQ(unnamed.LoadMain("[]\n[\"\"]\n[N]\n"), 0u);
    std::string names(8, '#');
    EXPECT_EQ(unnamed.GetSectionName(names.data(), 8, true), 0u);
    EXPECT_EQ(names, std::string("N\0\0\0\0\0\0\0", 8));
}

}  // namespace
