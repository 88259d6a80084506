/*
 * Exercises CSectionList, an in-memory profile made of a chain of named sections, each holding a
 * chain of key and value lines. Sections and keys are matched in any case, section names also
 * ignore surrounding brackets, quotes and blanks, and duplicate keys are told apart by occurrence
 * in chain order. Large sections also keep an index of first occurrences, which one test checks
 * against plain chain walks after random edits. The last test writes the list to a file and loads
 * it back through the text profile reader.
 */
#include "profile/section_list.h"

#include "common/ansi_text.h"
#include "profile_test_support.h"
#include "support/code_page_scope.h"
#define SETUP_DEFINE_FAILING_ALLOCATION
#include "support/failing_allocation.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using profile_test::Dump;

// A zeroed 64-byte buffer means values longer than 63 bytes come back cut. A failed lookup returns
// the marker <missing>, which no stored test value equals.
std::string Value(CSectionList& list, const char* section, const char* key, int occurrence = 0) {
    char buffer[64] = {};
    if (!list.GetValue(section, key, buffer, sizeof(buffer), occurrence)) return "<missing>";
    return buffer;
}

// Brackets, doubled brackets, quotes, blanks inside and outside the brackets, and letter case are
// all ignored, and AddSection returns the existing record rather than adding a second one.
TEST(SectionListNames, DecoratedNamesAllNameTheSameSection) {
    CSectionList list;
    SECTION_LIST* main = list.AddSection("Main", nullptr);
    ASSERT_NE(main, nullptr);
    for (const char* spelling : {"[Main]", "Main", "\"Main\"", "[[Main]]", " \t[ \"main\" ]\t", "MAIN"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(list.FindSection(spelling), main);
        EXPECT_EQ(list.AddSection(spelling, nullptr), main);
    }
    // The stored name is the first spelling without its decoration, and the list still holds one
    // section.
    EXPECT_STREQ(main->name, "Main");
    EXPECT_EQ(main->next, nullptr);
}

TEST(SectionListNames, SecondSpellingLandsInFirstSection) {
    CSectionList list;
    SECTION_LIST* a = list.AddSection("[A]", nullptr);
    EXPECT_EQ(list.AddSection("a", nullptr), a);
    EXPECT_NE(list.AddLine("a", "X = 1", false, nullptr), nullptr);
    EXPECT_NE(list.AddLine("[A]", "Y = 2", false, nullptr), nullptr);
    EXPECT_EQ(Dump(list), "[A]\nX|1\nY|2\n");
}

// Each null or empty argument gives a null or false result and changes nothing, as the final Dump
// shows; DeleteLineList takes null as a no-op.
TEST(SectionListNames, NullAndEmptyArguments) {
    CSectionList list;
    EXPECT_EQ(list.FindSection(nullptr), nullptr);
    EXPECT_EQ(list.AddSection(nullptr, nullptr), nullptr);
    EXPECT_EQ(list.AddSection("", nullptr), nullptr);
    SECTION_LIST* s = list.AddSection("S", "");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list.FindSection(nullptr), s);  // null walks from the start
    EXPECT_EQ(list.AddLine(static_cast<SECTION_LIST*>(nullptr), "A=1", false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine(s, nullptr, false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine(s, "", false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine(static_cast<const char*>(nullptr), "A=1", false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine("", "A=1", false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine("Missing", "A=1", false, nullptr), nullptr);  // never creates a section
    EXPECT_EQ(list.FindSection("Missing"), nullptr);
    list.AddLine(s, "A=1", false, nullptr);
    EXPECT_EQ(list.FindKey(nullptr, "A", 0), nullptr);
    EXPECT_EQ(list.FindKey(s, nullptr, 0), nullptr);
    EXPECT_EQ(list.FindKey(s, "", 0), nullptr);
    EXPECT_EQ(list.FindKey(s, "A", -1), nullptr);
    EXPECT_EQ(list.FindKey(s, " A", 0), nullptr);  // the key argument is not trimmed
    EXPECT_EQ(list.FindKey(nullptr, 0), nullptr);
    EXPECT_EQ(list.FindKey(s, -1), nullptr);
    EXPECT_EQ(list.FindKey(s, 1), nullptr);
    EXPECT_FALSE(list.DeleteSection(nullptr));
    EXPECT_FALSE(list.DeleteSection(""));
    EXPECT_FALSE(list.DeleteLine(nullptr, "A"));
    EXPECT_FALSE(list.DeleteLine("S", nullptr));
    EXPECT_FALSE(list.DeleteLine("S", ""));
    EXPECT_FALSE(list.DeleteLine("S", "B"));
    EXPECT_FALSE(list.DeleteAllLines(nullptr));
    EXPECT_FALSE(list.DeleteAllLines("Missing"));
    char buffer[8];
    EXPECT_FALSE(list.GetValue(nullptr, "A", buffer, sizeof(buffer), 0));
    EXPECT_FALSE(list.GetValue("S", "A", nullptr, sizeof(buffer), 0));
    EXPECT_FALSE(list.GetValue("S", "A", buffer, 0, 0));
    list.DeleteLineList(nullptr);
    EXPECT_EQ(Dump(list), "[S]\nA|1\n");
}

// Names and keys may be at most 255 bytes. At 256 a key is refused even when the line has no value
// part, while an overlong value is cut instead of refused.
TEST(SectionListNames, LimitsOfTheModel) {
    CSectionList list;
    std::string name255(255, 'n'), name256(256, 'n');
    EXPECT_NE(list.AddSection(name255.c_str(), nullptr), nullptr);
    EXPECT_EQ(list.AddSection(name256.c_str(), nullptr), nullptr);
    SECTION_LIST* s = list.AddSection("S", nullptr);
    std::string key255(255, 'k'), key256(256, 'k');
    EXPECT_NE(list.AddLine(s, (key255 + "=v").c_str(), false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine(s, (key256 + "=v").c_str(), false, nullptr), nullptr);
    EXPECT_EQ(list.AddLine(s, key256.c_str(), false, nullptr), nullptr);
    // Values are cut to the 4095 bytes the model holds, on a character boundary.
    LINE_LIST* line = list.AddLine(s, ("V=" + std::string(5000, 'x')).c_str(), false, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::strlen(line->value), kMaxValueBytes);
    // SetValue rewrites the existing line in place, so the pointer kept from AddLine sees the new
    // value, cut to the same length.
    EXPECT_TRUE(list.SetValue("S", "V", std::string(5000, 'y').c_str(), 0));
    EXPECT_EQ(std::string(line->value), std::string(kMaxValueBytes, 'y'));
    EXPECT_FALSE(list.SetValue("S", key256.c_str(), "v", 0));
}

// Both halves are trimmed of spaces and tabs. A line with no equals sign becomes a key with an
// empty value, stored exactly as written.
TEST(SectionListLines, SplitAtFirstEqualsAndTrim) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"A = b = c", "A", "b = c"},
        {"\tKey\t=\t value \t", "Key", "value"},
        {"ALONE", "ALONE", ""},
        {"  bare  ", "  bare  ", ""},  // text without "=" is stored unchanged
        {"A=", "A", ""},
        {"=v", "", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CSectionList list;
        LINE_LIST* line = list.AddLine(list.AddSection("S", nullptr), c.text, false, nullptr);
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->key, c.key);
        EXPECT_STREQ(line->value, c.value);
    }
}

// X and x are occurrences 0 and 1 of one key, counted in chain order, and each line keeps its own
// spelling in the dump.
TEST(SectionListLines, DuplicateKeysByOccurrence) {
    CSectionList list;
    SECTION_LIST* s = list.AddSection("S", nullptr);
    list.AddLine(s, "X = 1", false, nullptr);
    list.AddLine(s, "Y = y", false, nullptr);
    list.AddLine(s, "x = 2", false, nullptr);
    EXPECT_EQ(Value(list, "S", "X", 0), "1");
    EXPECT_EQ(Value(list, "S", "X", 1), "2");
    EXPECT_EQ(Value(list, "S", "X", 2), "<missing>");

    EXPECT_NE(list.AddLine(s, "X = new", true, nullptr), nullptr);  // replace changes the first only
    EXPECT_EQ(Dump(list), "[S]\nX|new\nY|y\nx|2\n");
}

// The value is cut to the size minus one and the rest of the buffer is zero-filled. So abcdef in 8
// bytes leaves two zeros, and in 4 bytes gives abc and one zero.
TEST(SectionListLines, GetValueZeroFillsAndCuts) {
    CSectionList list;
    list.AddLine(list.AddSection("S", nullptr), "K = abcdef", false, nullptr);
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    ASSERT_TRUE(list.GetValue("S", "K", buffer, sizeof(buffer), 0));
    EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string("abcdef\0\0", 8));
    ASSERT_TRUE(list.GetValue("S", "K", buffer, 4, 0));
    EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_FALSE(list.GetValue("S", "Missing", buffer, sizeof(buffer), 0));
    EXPECT_EQ(buffer[0], '#');  // untouched
}

// A null, empty or unknown after-name appends at the end. A name that matches in any case inserts
// right after it. The same argument is tried on keys and on sections, so a only matches key A and
// s only matches section S.
TEST(SectionListLines, InsertPositions) {
    struct Case {
        const char* after;  // after-key, or after-section for sections
        const char* lines;
        const char* sections;
    } cases[] = {
        {nullptr, "[S]\nA|1\nB|2\nN|n\n", "[S]\n[T]\n[N]\n"},
        {"", "[S]\nA|1\nB|2\nN|n\n", "[S]\n[T]\n[N]\n"},
        {"Missing", "[S]\nA|1\nB|2\nN|n\n", "[S]\n[T]\n[N]\n"},
        {"a", "[S]\nA|1\nN|n\nB|2\n", "[S]\n[T]\n[N]\n"},
        {"s", "[S]\nA|1\nB|2\nN|n\n", "[S]\n[N]\n[T]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after ? c.after : "(null)");
        CSectionList lines;
        SECTION_LIST* s = lines.AddSection("S", nullptr);
        lines.AddLine(s, "A=1", false, nullptr);
        lines.AddLine(s, "B=2", false, nullptr);
        lines.AddLine(s, "N=n", false, c.after);
        EXPECT_EQ(Dump(lines), c.lines);

        CSectionList sections;
        sections.AddSection("S", nullptr);
        sections.AddSection("T", nullptr);
        sections.AddSection("N", c.after);
        EXPECT_EQ(Dump(sections), c.sections);
    }
    // With nothing to follow, the first record becomes the head of its chain, with no previous
    // line.
    CSectionList empty;
    SECTION_LIST* first = empty.AddSection("First", "Missing");
    EXPECT_EQ(empty.FindSection(nullptr), first);
    EXPECT_EQ(empty.AddLine(first, "K=v", false, "Missing")->prev, nullptr);
}

// Exported: running out of memory is a false result, and the list stays as it was.
TEST(SectionListLines, SetValueOutOfMemoryIsFalse) {
    // The section exists before allocations start failing, so the failing call only has to add a
    // line. It must return false, not throw, and leave no partial New line; once allocations work
    // again the same call succeeds.
    CSectionList list;
    ASSERT_TRUE(list.SetValue("S", "Old", "v", 0));
    const std::string value(100, 'x');
    bool stored = true;
    {
        test_support::FailingAllocations failing;
        try {
            stored = list.SetValue("S", "New", value.c_str(), 0);
        } catch (...) {
            stored = true;  // an exception left SetValue
            ADD_FAILURE() << "exception left SetValue";
        }
    }
    EXPECT_FALSE(stored);
    EXPECT_EQ(list.FindKey(list.FindSection("S"), "New", 0), nullptr);
    EXPECT_TRUE(list.SetValue("S", "New", value.c_str(), 0));
    EXPECT_STREQ(list.FindKey(list.FindSection("S"), "New", 0)->value, value.c_str());
}

// Unlike AddLine, SetValue stores the value as given, spaces included. An occurrence that does not
// exist overwrites the key's first line and adds none.
TEST(SectionListLines, SetValueForms) {
    CSectionList list;
    EXPECT_TRUE(list.SetValue("New", "K", "v", 0));  // section created, line appended
    EXPECT_TRUE(list.SetValue("New", "Bare", "", 0));
    EXPECT_EQ(Dump(list), "[New]\nK|v\nBare|\n");
    EXPECT_TRUE(list.SetValue("New", "k", "  spaced  ", 0));  // existing line: stored untrimmed
    EXPECT_EQ(Value(list, "New", "K"), "  spaced  ");
    list.AddLine("New", "K = second", false, nullptr);
    EXPECT_TRUE(list.SetValue("New", "K", "two", 1));
    EXPECT_EQ(Value(list, "New", "K", 1), "two");
    EXPECT_TRUE(list.SetValue("New", "K", "first again", 5));  // missing occurrence: first overwritten
    EXPECT_EQ(Dump(list), "[New]\nK|first again\nBare|\nK|two\n");
    EXPECT_FALSE(list.SetValue(nullptr, "K", "v", 0));
    EXPECT_FALSE(list.SetValue("New", nullptr, "v", 0));
}

// Each key is written with a zero byte after it, then one more zero: AB and C take 3 plus 2, which
// is 5 bytes, and 6 with the final zero. On entry size is the capacity; on return it is the length
// without the final zero, and count is the number of keys.
TEST(SectionListGetAllKey, BufferSizes) {
    CSectionList list;
    SECTION_LIST* s = list.AddSection("S", nullptr);
    list.AddLine(s, "AB = 1", false, nullptr);
    list.AddLine(s, "C", false, nullptr);
    list.AddSection("Empty", nullptr);
    const std::string keys("AB\0C\0", 5);  // total 5, plus the final terminator: 6 bytes

    char buffer[16];
    unsigned long size = 6, count = 99;
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(list.GetAllKey("S", buffer, &size, &count), 0u);
    EXPECT_EQ(std::string(buffer, 6), keys + '\0');
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(count, 2u);

    size = 5;  // one byte too small
    std::memset(buffer, '#', sizeof(buffer));
    // With one byte too few the call returns 14. It zero-fills exactly the 5 given bytes and
    // leaves the next one alone, still reports 5 as the size, and counts 1, for AB.
    EXPECT_EQ(list.GetAllKey("S", buffer, &size, &count), 14u);
    EXPECT_EQ(std::string(buffer, 5), std::string(5, '\0'));
    EXPECT_EQ(buffer[5], '#');
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(count, 1u);

    size = 0;
    EXPECT_EQ(list.GetAllKey("S", buffer, &size, nullptr), 14u);
    EXPECT_EQ(size, 5u);
    size = sizeof(buffer);
    EXPECT_EQ(list.GetAllKey("Empty", buffer, &size, &count), 0u);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(count, 0u);
    // A missing section returns 13; a null section, buffer or size pointer returns 87. The count
    // pointer may be null.
    EXPECT_EQ(list.GetAllKey("Missing", buffer, &size, nullptr), 13u);
    EXPECT_EQ(list.GetAllKey(nullptr, buffer, &size, nullptr), 87u);
    EXPECT_EQ(list.GetAllKey("S", nullptr, &size, nullptr), 87u);
    EXPECT_EQ(list.GetAllKey("S", buffer, nullptr, nullptr), 87u);
}

TEST(SectionListDelete, SectionsAndLines) {
    CSectionList list;
    for (const char* name : {"A", "B", "C"}) {
        SECTION_LIST* s = list.AddSection(name, nullptr);
        for (const char* text : {"K=1", "L=2", "K=3", "M=4"}) list.AddLine(s, text, false, nullptr);
    }
    // DeleteAllLines finds the section in any case, keeps its record and only empties its chain.
    EXPECT_TRUE(list.DeleteAllLines("a"));
    ASSERT_NE(list.FindSection("A"), nullptr);
    EXPECT_EQ(list.FindSection("A")->lines, nullptr);
    EXPECT_EQ(Value(list, "A", "K"), "<missing>");
    EXPECT_NE(list.AddLine("A", "K=again", false, nullptr), nullptr);  // tail was reset too
    EXPECT_EQ(Value(list, "A", "K"), "again");

    EXPECT_TRUE(list.DeleteLine("B", "k"));  // the first K goes, the second becomes first
    EXPECT_EQ(Value(list, "B", "K"), "3");
    EXPECT_EQ(Value(list, "B", "K", 1), "<missing>");

    SECTION_LIST* c = list.FindSection("C");
    // The given line and every line after it go, and the later Dump shows M=5 appended right after
    // L=2.
    list.DeleteLineList(list.FindKey(c, "K", 1));  // K=3 and M=4 go
    EXPECT_EQ(Value(list, "C", "K"), "1");
    EXPECT_EQ(Value(list, "C", "M"), "<missing>");
    EXPECT_NE(list.AddLine(c, "M=5", false, nullptr), nullptr);

    // The deleted section is gone for every spelling, so a second delete finds nothing.
    EXPECT_TRUE(list.DeleteSection("b"));
    EXPECT_FALSE(list.DeleteSection("B"));
    EXPECT_EQ(Dump(list), "[A]\nK|again\n[C]\nK|1\nL|2\nM|5\n");
    EXPECT_NE(list.AddSection("B", nullptr), nullptr);  // a new, empty B at the end
    EXPECT_EQ(Dump(list), "[A]\nK|again\n[C]\nK|1\nL|2\nM|5\n[B]\n");

    list.ClearAll();
    EXPECT_EQ(list.FindSection(nullptr), nullptr);
    EXPECT_EQ(list.FindSection("A"), nullptr);
    EXPECT_NE(list.AddLine(list.AddSection("A", nullptr), "K=after clear", false, nullptr), nullptr);
    EXPECT_EQ(Dump(list), "[A]\nK|after clear\n");
    list.Delete();
    EXPECT_EQ(Dump(list), "");
}

// AddLine and FindKey refuse another list's section record, and DeleteLineList leaves the other
// list's lines untouched.
TEST(SectionListDelete, RecordsOfAnotherListAreRefused) {
    CSectionList mine, other;
    SECTION_LIST* foreign = other.AddSection("S", nullptr);
    other.AddLine(foreign, "K=1", false, nullptr);
    mine.AddSection("S", nullptr);
    EXPECT_EQ(mine.AddLine(foreign, "K=2", false, nullptr), nullptr);
    EXPECT_EQ(mine.FindKey(foreign, "K", 0), nullptr);
    mine.DeleteLineList(foreign->lines);
    EXPECT_EQ(Dump(other), "[S]\nK|1\n");
}

// The index of first occurrences must agree with a plain walk of the chains after any mix
// of inserts (including after-key inserts ahead of the first occurrence), replaces and deletes.
TEST(SectionListIndex, AgreesWithChainWalkAfterRandomEdits) {
    const char* sections[] = {"S0", "s1", "S2"};
    const char* keys[] = {"K0", "k1", "K2", "k3"};
    // The fixed seed makes a failure repeat at the same step, which the assertion message names.
    std::mt19937 random(12345);
    auto pick = [&](auto& array) { return array[random() % std::size(array)]; };

    CSectionList list;
    // Large sections are searched through the index, small ones by walking: start with both.
    for (int i = 0; i < 40; ++i) list.AddLine(list.AddSection("S0", nullptr), (std::string(pick(keys)) + "=p").c_str(), false, nullptr);
    for (int step = 0; step < 4000; ++step) {
        const char* section = pick(sections);
        const char* key = pick(keys);
        std::string text = std::string(key) + "=" + std::to_string(step);
        // Plain appends take three of the nine choices. The others are an after-key insert, a
        // replace, SetValue at occurrence 0 to 2, a single delete, a positional tail delete that
        // may get null, and a rare clear.
        switch (random() % 9) {
        case 0: case 1: case 2: list.AddLine(list.AddSection(section, nullptr), text.c_str(), false, nullptr); break;
        case 3: list.AddLine(section, text.c_str(), false, pick(keys)); break;
        case 4: list.AddLine(section, text.c_str(), true, nullptr); break;
        case 5: list.SetValue(section, key, std::to_string(step).c_str(), static_cast<int>(random() % 3)); break;
        case 6: list.DeleteLine(section, key); break;
        case 7:
            if (SECTION_LIST* s = list.FindSection(section))
                list.DeleteLineList(list.FindKey(s, static_cast<int>(random() % 6)));
            break;
        case 8:
            // One in eight, then one in eight of the rest, so most of these steps do nothing and
            // sections keep growing.
            if (random() % 8 == 0) list.DeleteSection(section);
            else if (random() % 8 == 0) list.DeleteAllLines(section);
            break;
        }
        // Every occurrence of each key, plus one past the last that must be null, is compared with
        // a case-insensitive walk of the chain.
        for (const char* name : sections) {
            SECTION_LIST* s = list.FindSection(name);
            if (!s) continue;
            for (const char* k : keys) {
                std::vector<LINE_LIST*> walked;
                for (LINE_LIST* l = s->lines; l; l = l->next)
                    if (setup::text::EqualsNoCase(l->key, k)) walked.push_back(l);
                for (int occurrence = 0; occurrence <= static_cast<int>(walked.size()); ++occurrence) {
                    LINE_LIST* expected = occurrence < static_cast<int>(walked.size()) ? walked[occurrence] : nullptr;
                    ASSERT_EQ(list.FindKey(s, k, occurrence), expected)
                        << "step " << step << " section " << name << " key " << k << " occurrence " << occurrence;
                }
            }
        }
    }
}

TEST(SectionListIndex, DoubleByteNamesCompareAsOneCharacter) {
    // Here a lead byte and its trail byte form one character. Only single-byte letters are
    // case-folded, and a trail byte is compared exactly, even when it looks like a backslash,
    // bracket or letter.
    const test_support::CodePageScope japanese(932);
    CSectionList list;
    // 0x83 0x5C: the trail byte is a backslash; 0x83 0x61: the trail byte is "a".
    SECTION_LIST* s = list.AddSection("[\x83\x61x]", nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list.FindSection("\x83\x61X"), s);
    EXPECT_EQ(list.FindSection("\x83\x41X"), nullptr);  // the trail byte is not case-folded
    list.AddLine(s, "\x83\x5C" "a = dbcs", false, nullptr);
    EXPECT_EQ(Value(list, "\x83\x61x", "\x83\x5C" "A"), "dbcs");
    EXPECT_EQ(Value(list, "\x83\x61x", "\x83\x7C" "A"), "<missing>");
    // The same through the hash index of a large section.
    for (int i = 0; i < 40; ++i) list.AddLine(s, ("filler" + std::to_string(i) + "=f").c_str(), false, nullptr);
    list.AddLine(s, "\x83\x5C" "b = late", false, nullptr);
    EXPECT_EQ(Value(list, "\x83\x61x", "\x83\x5C" "A"), "dbcs");
    EXPECT_EQ(Value(list, "\x83\x61X", "\x83\x5C" "B"), "late");
    EXPECT_EQ(Value(list, "\x83\x61x", "\x83\x7C" "b"), "<missing>");
    // A trail byte "]" or a quote-like byte at the end is part of the name, not decoration.
    SECTION_LIST* bracket = list.AddSection("[\x83\x5D]", nullptr);
    ASSERT_NE(bracket, nullptr);
    EXPECT_STREQ(bracket->name, "\x83\x5D");
}

// Lines end in CRLF, each section ends with a blank line, a key and value are joined as key =
// value with one space on each side, and a key without a value is written alone.
TEST(SectionListOutput, WrittenTextAndRoundTrip) {
    test_support::ScratchFolder folder{"profiletest"};
    CSectionList list;
    SECTION_LIST* a = list.AddSection("A", nullptr);
    list.AddLine(a, "K  =  v = w", false, nullptr);
    list.AddLine(a, "ALONE", false, nullptr);
    list.AddSection("Empty", nullptr);
    std::string path = folder.File("out.ini");
    {
        profile_test::OutputFile file(path);
        ASSERT_NE(file.Get(), nullptr);
        EXPECT_EQ(list.SaveFile(file.Get()), 0u);
        list.WriteSection(file.Get(), nullptr);  // nothing
    }
    EXPECT_EQ(test_support::ReadBytes(path), "[A]\r\nK = v = w\r\nALONE\r\n\r\n[Empty]\r\n\r\n");
    // With no file, SaveFile returns 87 and writes nothing.
    EXPECT_EQ(list.SaveFile(nullptr), 87u);

    // A fresh profile must rebuild the same sections and lines from the file, so the written
    // format and the reader's splitting agree.
    profile_test::TextProfile reread;
    ASSERT_EQ(reread.LoadFile(path.c_str(), reread.MainList()), 0u);
    EXPECT_EQ(Dump(reread.MainList()), Dump(list));
}

}  // namespace
