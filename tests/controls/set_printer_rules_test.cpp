// What the printer naming list lets into its names: refused characters taken out (the caret
// following), the name's length by system, equal printer names and share names made unique.
#include "controls/set_printer_rules.h"

#include "support/code_page_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace setup::controls;

namespace {

struct RemoveCase {
    const char* what;
    NameField field;
    const char* typed;
    std::size_t caret;
    const char* left;
    std::size_t caretAfter;
};

TEST(SetPrinterRulesTest, RefusedCharactersAreTakenOutAndTheCaretFollows) {
    const RemoveCase cases[] = {
        {"comma typed at the end", NameField::Printer, "Office,", 7, "Office", 6},
        {"comma pasted in the middle", NameField::Printer, "Office,1", 7, "Office1", 6},
        {"every refused one, caret after them", NameField::Printer, "a!b\\c,d", 7, "abcd", 4},
        {"caret before the refused ones", NameField::Printer, "ab!!", 1, "ab", 1},
        {"share: comma, slash, backslash", NameField::Share, "a/b,c\\d", 7, "abcd", 4},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.typed;
        std::size_t caret = c.caret;
        EXPECT_TRUE(HasForbidden(text, c.field));
        EXPECT_TRUE(RemoveForbidden(text, c.field, &caret));
        EXPECT_EQ(text, c.left);
        EXPECT_EQ(caret, c.caretAfter);
    }
}

TEST(SetPrinterRulesTest, EachFieldRefusesOnlyItsOwnCharacters) {
    // A slash may be in a printer name, an exclamation mark in a share name.
    for (auto [field, text] : {std::pair{NameField::Printer, "HP 4/5"}, std::pair{NameField::Share, "HP!"},
                               std::pair{NameField::Printer, ""}}) {
        std::string kept = text;
        std::size_t caret = kept.size();
        EXPECT_FALSE(HasForbidden(kept, field)) << text;
        EXPECT_FALSE(RemoveForbidden(kept, field, &caret)) << text;
        EXPECT_EQ(kept, text);
        EXPECT_EQ(caret, kept.size());
    }
}

TEST(SetPrinterRulesTest, ATrailByteIsNoBackslash) {
    const test_support::CodePageScope japanese(932);
    // "\x95\x5C" is one character of code page 932 whose second byte is the backslash's.
    std::string name = "\x95\x5C" "Laser";
    EXPECT_FALSE(HasForbidden(name, NameField::Printer));
    EXPECT_FALSE(RemoveForbidden(name, NameField::Share));
    std::string typed = "\x95\x5C\\Laser,";
    EXPECT_TRUE(RemoveForbidden(typed, NameField::Printer));
    EXPECT_EQ(typed, "\x95\x5C" "Laser");
}

TEST(SetPrinterRulesTest, PrinterNamesAreCutAtTheLimitOfTheSystem) {
    EXPECT_EQ(PrinterNameLimit(kOsFamily9x), 31u);
    EXPECT_EQ(PrinterNameLimit(15), 220u);
    EXPECT_EQ(PrinterNameLimit(17), 220u);
    for (std::size_t length : {219u, 220u, 221u, 300u}) {
        const std::string name(length, 'p');
        EXPECT_EQ(CutToLimit(name, kPrinterNameLimit).size(), std::min<std::size_t>(length, 220u)) << length;
    }
    const test_support::CodePageScope japanese(932);
    // 219 bytes and a double-byte character: the character does not fit whole and goes.
    const std::string name = std::string(219, 'p') + "\x95\x5C";
    EXPECT_EQ(CutToLimit(name, kPrinterNameLimit), std::string(219, 'p'));
}

TEST(SetPrinterRulesTest, BlanksAndTabsAroundANameGo) {
    EXPECT_EQ(TrimBlanksAndTabs(" \tOffice 1\t "), "Office 1");
    EXPECT_EQ(TrimBlanksAndTabs(" \t "), "");
    EXPECT_EQ(TrimBlanksAndTabs(""), "");
}

TEST(SetPrinterRulesTest, PrinterNamesEqualIgnoringCaseAreTheSame) {
    EXPECT_TRUE(HasSameNames({"Office", "Laser", "office"}));
    EXPECT_FALSE(HasSameNames({"Office", "Office1", "Laser"}));
    EXPECT_FALSE(HasSameNames({"Office"}));
    EXPECT_FALSE(HasSameNames({}));
}

struct ShareCase {
    const char* name;
    std::vector<std::string> earlier;
    const char* unique;
};

TEST(SetPrinterRulesTest, AShareNameTakenEarlierGetsACounter) {
    const ShareCase cases[] = {
        {"LASER", {}, "LASER"},
        {"LASER", {"OFFICE"}, "LASER"},
        {"LASER", {"LASER"}, "LASER1"},
        {"LASER", {"laser"}, "LASER1"},
        {"LASER", {"LASER", "LASER1"}, "LASER2"},
        // Eight characters leave room for the digit: seven of them stay.
        {"PRINTERS", {"PRINTERS"}, "PRINTER1"},
        {"PRINTERS", {"PRINTERS", "PRINTER1"}, "PRINTER2"},
        {"PRINTER", {"PRINTER"}, "PRINTER1"},
        // Only a clash changes a name: LASER1 as such is free.
        {"LASER1", {"LASER"}, "LASER1"},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UniqueShareName(c.name, c.earlier), c.unique);
    }
}

}  // namespace
