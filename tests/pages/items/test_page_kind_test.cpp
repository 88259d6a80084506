/*
 * Checks how TestPageKindOf reads a test page setting: surrounding blanks, tabs and quotes are
 * ignored and letter case does not matter, while anything else, empty included, gives BuiltIn.
 */
#include "pages/items/test_page_kind.h"

#include <gtest/gtest.h>

namespace {

using setup::items::TestPageKind;
using setup::items::TestPageKindOf;

TEST(TestPageKind, TrimmedAndAnyCase) {
    EXPECT_EQ(TestPageKindOf("PRN"), TestPageKind::PrinterReadyFile);
    EXPECT_EQ(TestPageKindOf(" \"prn\"\t"), TestPageKind::PrinterReadyFile);
    EXPECT_EQ(TestPageKindOf("wmf"), TestPageKind::Metafile);
    EXPECT_EQ(TestPageKindOf(""), TestPageKind::BuiltIn);
    EXPECT_EQ(TestPageKindOf("PRN2"), TestPageKind::BuiltIn);
    EXPECT_EQ(TestPageKindOf("P RN"), TestPageKind::BuiltIn);
}

}  // namespace
