/*
 * Exercises PageKindOf, which upper-cases a page name and returns the first kind in a fixed table
 * whose text, dot included, occurs anywhere in it, and PageKindText, which gives each kind's text
 * from that table.
 */
#include "wizard/page_kind.h"

#include <gtest/gtest.h>

#include <string>

using setup::wizard::PageKind;
using setup::wizard::PageKindOf;
using setup::wizard::PageKindText;

TEST(PageKind, FirstKindTextInTheUpperCasedNameWins) {
    // One row: a page name and the kind it should yield.
    struct Case {
        const char* name;
        PageKind kind;
    } cases[] = {
        {"NORMAL.WELCOME", PageKind::kNormal},
        {"MY_NORMAL.X", PageKind::kNormal},            // the kind text may stand anywhere
        {"INSTALL.NORMAL.X", PageKind::kNormal},       // NORMAL. is tested before INSTALL.
        {"normal.lower", PageKind::kNormal},           // the name is upper-cased first
        {"DEVICE_CONNECT.USB", PageKind::kDeviceConnect},
        {"CUSTOM.SELECT", PageKind::kCustom},
        {"COPYFILE.COPY", PageKind::kCopyFile},
        {"INSTALL.PROGRESS", PageKind::kInstall},
        {"INSTALL1.PROGRESS", PageKind::kInstall1},    // "INSTALL1." does not hold "INSTALL."
        {"TEST_PAGE.PRINT", PageKind::kTestPage},
        {"FINISH.END", PageKind::kFinish},
        {"SELECT_NET_PRINTER.LIST", PageKind::kSelectNetPrinter},
        {"SEARCH_AVI.FIND", PageKind::kSearchAvi},
        {"SELECT_NET_PRINTER1.PORT", PageKind::kSelectNetPrinter1},
        {"ADD_TCPIP_PORT.X", PageKind::kAddTcpipPort},
        {"SET_IP.X", PageKind::kSetIp},
        {"SET_PRINTER.X", PageKind::kSetPrinter},
        {"SET_PRINTER1.X", PageKind::kSetPrinter1},
        {"SELECT_TYPE.X", PageKind::kSelectType},
        {"CUSTOM.FINISH.X", PageKind::kCustom},        // table order, not position in the name
        {"NORMAL", PageKind::kNone},                   // the dot belongs to the kind text
        {"WELCOME", PageKind::kNone},
        {"", PageKind::kNone},
    };
    for (const Case& c : cases) {
        // The trace puts the page name on each failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageKindOf(c.name), c.kind);
    }
}

TEST(PageKind, TextsFollowTheTable) {
    EXPECT_STREQ(PageKindText(PageKind::kNormal), "NORMAL.");
    EXPECT_STREQ(PageKindText(PageKind::kSelectType), "SELECT_TYPE.");
    // kNone has no text, so it can never be found in a name.
    EXPECT_STREQ(PageKindText(PageKind::kNone), "");
    // Kinds run from 1 to kPageKindCount. Each text wrapped as X…Y must map back to its own kind,
    // which shows that no text tested earlier in the table occurs inside a later kind's text.
    for (int n = 1; n <= setup::wizard::kPageKindCount; ++n) {
        auto kind = static_cast<PageKind>(n);
        EXPECT_EQ(PageKindOf(std::string("X") + PageKindText(kind) + "Y"), kind) << n;
    }
}
