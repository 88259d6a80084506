// The class of a driver INF in the forms driver packages ship in.
#include "items/inf_class.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

using namespace setup::items;

namespace {

// UTF-16 bytes of ASCII text, with a byte-order mark, in either byte order.
std::string Utf16(const std::string& text, bool bigEndian = false, bool mark = true) {
    // Each ASCII character becomes two bytes: the character then NUL for little-endian, NUL then
    // the character for big-endian. With the mark, "A" little-endian gives FF FE 41 00.
    std::string bytes;
    if (mark) bytes += bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    for (char c : text) {
        if (bigEndian) bytes.push_back('\0');
        bytes.push_back(c);
        if (!bigEndian) bytes.push_back('\0');
    }
    return bytes;
}

// Passes size() rather than relying on a terminator, so embedded NULs and odd trailing bytes reach
// the parser.
InfClassResult Parse(const std::string& bytes, std::string& infClass) {
    return ParseInfClass(bytes.data(), bytes.size(), infClass);
}

}  // namespace

TEST(InfClass, FormsOfTheVersionSection) {
    // The ";Class=Wrong" line before [Version] and the "; the spooler's class" tail mean every
    // case built from this text also checks that comments are skipped.
    const std::string inf =
        "; Orvane printer driver\r\n;Class=Wrong\r\n[Version]\r\nSignature=\"$Windows NT$\"\r\n"
        "Class=Printer ; the spooler's class\r\nClassGUID={4D36E979-E325-11CE-BFC1-08002BE10318}\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        InfClassResult result;
        const char* infClass;
    } cases[] = {
        {"ANSI with comment lines and a trailing comment", inf, InfClassResult::kFound, "Printer"},
        {"UTF-16 little-endian with mark", Utf16(inf), InfClassResult::kFound, "Printer"},
        {"UTF-16 big-endian with mark", Utf16(inf, true), InfClassResult::kFound, "Printer"},
        {"UTF-16 without mark", Utf16(inf, false, false), InfClassResult::kFound, "Printer"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + inf, InfClassResult::kFound, "Printer"},
        {"section and key in any case, quoted value, blanks", "[ version ]\n  CLASS  =  \"Image\"  \n",
         InfClassResult::kFound, "Image"},
        {"a quoted ; is text", "[Version]\nClass=\"A;B\" ; note\n", InfClassResult::kFound, "A;B"},
        {"Class in another section only", "[Strings]\nClass=Printer\n[Version]\nSignature=x\n",
         InfClassResult::kNoClass, ""},
        {"commented-out Class", "[Version]\n; Class=Printer\n", InfClassResult::kNoClass, ""},
        {"empty Class", "[Version]\nClass=\n", InfClassResult::kNoClass, ""},
        {"no Version section: not an INF", "MZ\x90\x00\x03 binary", InfClassResult::kNotInf, ""},
        {"text without sections", "Class=Printer\n", InfClassResult::kNotInf, ""},
        {"empty file", "", InfClassResult::kNotInf, ""},
        {"a NUL ends the text", std::string("[Version]\n\0Class=Printer\n", 25), InfClassResult::kNoClass, ""},
        {"no line break at the end", "[Version]\nClass=Net", InfClassResult::kFound, "Net"},
        {"odd UTF-16 length", Utf16(inf) + "X", InfClassResult::kFound, "Printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "stale" lets the cases that expect "" show the parser empties the output
        // whenever it finds no class.
        std::string infClass = "stale";
        EXPECT_EQ(Parse(c.bytes, infClass), c.result);
        EXPECT_EQ(infClass, c.infClass);
    }
}

TEST(InfClass, LongClassIsCut) {
    std::string infClass;
    // 400 characters is more than the limit, yet the result is still kFound; only the stored text
    // is cut, to exactly kInfClassLimit characters.
    EXPECT_EQ(Parse("[Version]\nClass=" + std::string(400, 'C') + "\n", infClass), InfClassResult::kFound);
    EXPECT_EQ(infClass.size(), kInfClassLimit);
}

TEST(InfClass, ReadFromFile) {
    test_support::ScratchFolder folder("infclass");
    // Stops here if the folder is missing, because every later path is built inside it.
    ASSERT_TRUE(folder.Created());
    std::string path = folder.File("oem.inf");
    // A little-endian UTF-16 file with a mark, so the file reader has to detect the encoding just
    // as ParseInfClass does.
    test_support::WriteBytes(path, Utf16("[Version]\r\nClass=Printer\r\n"));
    std::string infClass;
    EXPECT_EQ(ReadInfClass(path.c_str(), infClass), InfClassResult::kFound);
    EXPECT_EQ(infClass, "Printer");
    // A missing file, an empty path and a null path all give kUnreadable, never kNotInf.
    EXPECT_EQ(ReadInfClass(folder.File("missing.inf").c_str(), infClass), InfClassResult::kUnreadable);
    EXPECT_EQ(ReadInfClass("", infClass), InfClassResult::kUnreadable);
    EXPECT_EQ(ReadInfClass(nullptr, infClass), InfClassResult::kUnreadable);
    EXPECT_STREQ(DescribeInfClassResult(InfClassResult::kNotInf), "no [Version] section, not an INF file");
}

// Reads the driver INFs shipped on the sample medium; both packages must report the Printer class.
TEST(InfClass, SampleMediumDriverPackages) {
#if defined(_WIN32)
    // "Z:" and the macro are joined as adjacent string literals, so SETUP_SAMPLE_MEDIUM has to be
    // a string literal.
    const std::string medium = "Z:" SETUP_SAMPLE_MEDIUM;  // the host's / is drive Z: under Wine
#else
    const std::string medium = SETUP_SAMPLE_MEDIUM;
#endif
    for (const char* inf : {"/Driver/KX/OrvKX.inf", "/Driver/PS/OrvPS.inf"}) {
        SCOPED_TRACE(inf);
        std::string infClass;
        EXPECT_EQ(ReadInfClass((medium + inf).c_str(), infClass), InfClassResult::kFound);
        EXPECT_EQ(infClass, "Printer");
    }
}
