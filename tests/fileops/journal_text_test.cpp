/*
 * Round-trips journal text through EntryLine and Parse. Text built from kHeader plus entry lines
 * must parse back to the same entries. Damaged lines must be counted in rejected while the whole
 * lines around them survive. Text that does not start like a journal is reported as not known.
 */
#include "fileops/journal_text.h"

#include <gtest/gtest.h>

namespace setup::journal {
namespace {

// The kind limit given to Parse; the "kind out of range" case shows kind 8 is refused, so the
// accepted kinds end just below this bound.
constexpr int kKinds = 8;

// Builds text the way a journal writer would: the header once, then one EntryLine per entry, in
// the given order.
std::string JournalOf(const std::vector<Entry>& entries) {
    std::string text = kHeader;
    for (const Entry& entry : entries) text += EntryLine(entry);
    return text;
}

TEST(JournalText, EntriesComeBackAsWritten) {
    std::vector<Entry> entries = {
        {"Software\\Orvane\\LP-2040\\Installing\\InstHistory", 0, "C:\\Program Files\\Orvane\\a.txt"},
        {"K", 7, "C:\\x.dll|C:\\Backup\\x.dll"},
        {"K", 3, "HKLM\\Software\\A\tname with tab"},       // registry names may hold tabs
        {"K\r\n", 1, "100% sure\r\nnext line %0A"},           // the escape character itself
        {"K", 1, "\x83\x5C\x94\x5C folder"},                   // double-byte text with 0x5C trail bytes
    };
    // The entries hold tabs, CR/LF pairs and percent signs, so equality only holds if EntryLine
    // escapes them and Parse undoes the escaping exactly.
    Parsed parsed = Parse(JournalOf(entries), kKinds);
    EXPECT_TRUE(parsed.known);
    EXPECT_EQ(parsed.rejected, 0u);
    EXPECT_EQ(parsed.entries, entries);
}

// What a run ended in the middle of a write, or a disk that tore a sector, leaves: the damaged
// line is skipped, every whole line around it is read.
TEST(JournalText, DamagedLinesAreSkippedNotHalfRead) {
    Entry first{"K", 0, "C:\\a"}, second{"K", 1, "C:\\b"}, third{"K", 0, "C:\\c"};
    std::string good = JournalOf({first});
    std::string secondLine = EntryLine(second);
    struct Case {
        const char* name;
        std::string text;
        std::vector<Entry> expected;
        std::size_t rejected;
    } cases[] = {
        {"cut short", good + secondLine.substr(0, secondLine.size() - 4), {first}, 1},
        {"cut before the newline", good + secondLine.substr(0, secondLine.size() - 1), {first}, 1},
        {"torn byte", good + "0" + secondLine.substr(1) + EntryLine(third), {first, third}, 1},
        {"zeros of a lost sector", good + std::string(40, '\0') + "\n" + EntryLine(third), {first, third}, 1},
        {"kind out of range", good + EntryLine({"K", 8, "C:\\b"}), {first}, 1},
        {"empty line", good + "\n" + EntryLine(third), {first, third}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed = Parse(c.text, kKinds);
        EXPECT_TRUE(parsed.known);
        EXPECT_EQ(parsed.entries, c.expected);
        EXPECT_EQ(parsed.rejected, c.rejected);
    }
}

// Near-miss headers and other bytes are refused as a whole: known is false, no entry is taken, and
// the file itself is the single rejection, while empty text rejects nothing.
TEST(JournalText, OtherFilesAreNotJournals) {
    for (std::string_view text : {std::string_view("Setup record journal 2\n"), std::string_view("MZ\x90"),
                                  std::string_view("Setup record journal 1")}) {
        Parsed parsed = Parse(text, kKinds);
        EXPECT_FALSE(parsed.known) << text;
        EXPECT_TRUE(parsed.entries.empty());
        EXPECT_EQ(parsed.rejected, 1u);
    }
    EXPECT_EQ(Parse("", kKinds).rejected, 0u);
}

}  // namespace
}  // namespace setup::journal
