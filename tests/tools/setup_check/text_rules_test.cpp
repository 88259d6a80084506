// The text rules of the checker: double-byte validity walked from the start, references as
// Setup's expansion finds them, "%s" counting, JSON strings of ANSI bytes, and the fit estimate.
#include "code_page_bytes.h"
#include "json_text.h"
#include "text_fit.h"
#include "text_references.h"

#include <gtest/gtest.h>

namespace {

using namespace setup_check;

// The expected outcome of one check: whether the bytes are valid, and if not, the offset where the
// faulty character begins.
struct BYTES_CASE {
    const char* name;
    unsigned codePage;
    std::string text;
    bool valid;
    std::size_t offset;
};

TEST(CodePageBytesTest, WalksCharactersFromTheStart) {
    // A byte's role depends on what came before it. In the "trail looks like a lead" row the first
    // two bytes pair up, so the error lies at offset 2.
    const BYTES_CASE cases[] = {
        {"932 kanji with a backslash trail", 932, "\x95\x5C\x8E\xA6", true, 0},
        {"932 half-width katakana", 932, "\xB1\xB2", true, 0},
        {"932 lead at the end", 932, "ab\x82", false, 2},
        {"932 lead before a line break", 932, "\x82\r\n", false, 0},
        {"932 byte never valid", 932, "a\xFD", false, 1},
        // 0x82 0x5C is a character: the second 0x82 starts a new one whose trail is missing.
        {"932 trail looks like a lead", 932, "\x82\x82\x82", false, 2},
        {"936 trail range", 936, "\xB0\xA1\x81\x40", true, 0},
        {"936 bad trail", 936, "\xB0\x20", false, 0},
        {"949 letters as trail", 949, "\xB0\x41\xB0\x61", true, 0},
        {"949 digit is no trail", 949, "\xB0\x31", false, 0},
        {"950 low trail", 950, "\xA4\x40", true, 0},
        {"950 0x80 is no trail", 950, "\xA4\x80", false, 0},
        {"single-byte code page takes anything", 1252, "\xFF\x81", true, 0},
    };
    for (const BYTES_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BAD_BYTES bad;
        EXPECT_EQ(FindInvalidBytes(c.text, c.codePage, bad), c.valid);
        // The offset is checked only for invalid rows.
        if (!c.valid) EXPECT_EQ(bad.offset, c.offset);
    }
}

TEST(CodePageBytesTest, LanguagesUseTheirCodePages) {
    EXPECT_EQ(CodePageOfLanguage(0x0411), 932u);
    EXPECT_EQ(CodePageOfLanguage(0x0011), 932u);
    EXPECT_EQ(CodePageOfLanguage(0x0412), 949u);
    EXPECT_EQ(CodePageOfLanguage(0x0804), 936u);
    EXPECT_EQ(CodePageOfLanguage(0x0404), 950u);
    // 0x040D gives 0, unlike the languages above it.
    EXPECT_EQ(CodePageOfLanguage(0x040D), 0u);
}

TEST(TextReferencesTest, FindsNamesBetweenSigns) {
    using V = std::vector<std::string>;
    // A reference needs a sign, a name and a closing sign. "100%" and "%s" are skipped, an "@"
    // with no closing partner is no reference, and a trailing "5$" stands alone.
    EXPECT_EQ(FindReferences("[%A%] 100% %s and %B%", ReferenceKind::String), (V{"%A%", "%B%"}));
    EXPECT_EQ(FindReferences("%s%X%", ReferenceKind::String), (V{"%X%"}));
    EXPECT_EQ(FindReferences("@BUTTON.NEXT@ mail a@b.example", ReferenceKind::Message), (V{"@BUTTON.NEXT@"}));
    EXPECT_EQ(FindReferences("$SRC_DIR$\\x $BOOL_!INSTALLED$ 5$", ReferenceKind::Macro),
              (V{"$SRC_DIR$", "$BOOL_!INSTALLED$"}));
    // "%%" is an escaped percent, so "%%s" holds no %s, and %d is not counted.
    EXPECT_EQ(CountPercentS("%s of %s, 100%% %d"), 2);
    EXPECT_EQ(CountPercentS("%%s"), 0);
}

TEST(JsonTextTest, EscapesControlsAndNonUtf8Bytes) {
    EXPECT_EQ(JsonString("a\"b\\c\n\t\x01"), "\"a\\\"b\\\\c\\n\\t\\u0001\"");
    EXPECT_EQ(JsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");  // UTF-8 kept
    EXPECT_EQ(JsonString("Fran\xE7"
                         "ais"),
              "\"Fran\\u00e7ais\"");                          // Latin-1 byte
    // The second byte comes out as an escaped backslash, so bytes are escaped one at a time, not
    // as pairs.
    EXPECT_EQ(JsonString("\x95\x5C"), "\"\\u0095\\\\\"");     // Shift-JIS bytes
    EXPECT_EQ(JsonString("\xE3\x81"), "\"\\u00e3\\u0081\"");  // cut UTF-8
}

TEST(TextFitTest, WarnsOnlyOnClearOverflow) {
    // The needed and shown outputs are rewritten by each call, so they are shared across calls.
    int needed = 0, shown = 0;
    TEXT_BOX box;
    box.width = 200;
    box.height = 13;
    EXPECT_TRUE(TextFitsBox("Next >", 0, box, needed, shown));
    // At height 13 the box holds one line: 120 x's overflow a width of 200, but fit once the
    // height allows three lines.
    EXPECT_FALSE(TextFitsBox(std::string(120, 'x'), 0, box, needed, shown));
    box.height = 13 * 3;
    EXPECT_TRUE(TextFitsBox(std::string(120, 'x'), 0, box, needed, shown));
    // Double-byte characters are about an em wide: 30 kanji need more than one line of 200.
    box.height = 13;
    std::string kanji;
    for (int i = 0; i < 30; ++i) kanji += "\x95\x5C";
    EXPECT_FALSE(TextFitsBox(kanji, 932, box, needed, shown));
    EXPECT_TRUE(TextFitsBox(kanji, 0, box, needed, shown) || needed > 1);
    box.wraps = false;
    box.width = 75;
    EXPECT_FALSE(TextFitsBox("A very long button caption", 0, box, needed, shown));
}

}  // namespace
