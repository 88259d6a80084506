/*
 * Checks the text helpers behind the folder picker: the folder the picker opens in, how typed text
 * is cleaned, which full paths yield a local drive root, and the length range for a folder that
 * may be created. The last test repeats the cleaning and root checks under code page 932, where a
 * trail byte can equal a backslash byte.
 */
#include "pages/items/destination_text.h"

#include "common/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace setup::items;

// Only a bare drive gains a backslash. A full path and an empty string come back unchanged.
TEST(PickerStartFolder, BareDriveGetsItsRoot) {
    EXPECT_EQ(PickerStartFolder("C:"), "C:\\");
    EXPECT_EQ(PickerStartFolder("C:\\Program Files\\Maker"), "C:\\Program Files\\Maker");
    EXPECT_EQ(PickerStartFolder(""), "");
}

TEST(CleanPickerText, TrimsAndTakesABareDriveAsItsRoot) {
    // Surrounding spaces, tabs and quotes go, and a bare drive left over becomes its root.
    EXPECT_EQ(CleanPickerText("  \"C:\\Apps\\Maker\"\t"), "C:\\Apps\\Maker");
    EXPECT_EQ(CleanPickerText("d:"), "d:\\");
    EXPECT_EQ(CleanPickerText(" \"E:\" "), "E:\\");
    EXPECT_EQ(CleanPickerText("ab"), "ab");  // two characters that are no drive stay
    // Text that is only spaces, a tab and a quote cleans to empty.
    EXPECT_EQ(CleanPickerText(" \t\" "), "");
}

TEST(LocalDriveRootOf, OnlyFullLocalPaths) {
    EXPECT_EQ(LocalDriveRootOf("C:\\Apps"), "C:\\");
    EXPECT_EQ(LocalDriveRootOf("c:/Apps"), "c:\\");
    EXPECT_EQ(LocalDriveRootOf("D:\\"), "D:\\");
    // Relative forms would land wherever the current folder happens to be.
    EXPECT_EQ(LocalDriveRootOf("Apps\\Maker"), "");
    EXPECT_EQ(LocalDriveRootOf("C:Apps"), "");
    EXPECT_EQ(LocalDriveRootOf("\\Apps"), "");
    EXPECT_EQ(LocalDriveRootOf("..\\Apps"), "");
    EXPECT_EQ(LocalDriveRootOf("\\\\server\\share\\Apps"), "");
    EXPECT_EQ(LocalDriveRootOf(""), "");
}

// The limit is inclusive on both ends: "C:\\" (3) and "C:\\" plus 147 (150) pass, while "C:" (2)
// and 151 characters fail.
TEST(CreatableFolderLength, ThreeToOneHundredFifty) {
    EXPECT_FALSE(CreatableFolderLength("C:"));
    EXPECT_TRUE(CreatableFolderLength("C:\\"));
    EXPECT_TRUE(CreatableFolderLength("C:\\" + std::string(147, 'a')));
    EXPECT_FALSE(CreatableFolderLength("C:\\" + std::string(148, 'a')));
}

TEST(CleanPickerText, DoubleByteNamesKeepTheirTrailBytes) {
    setup::text::UseCodePage(932);
    // "表" is 0x95 0x5C: its trail byte is a backslash byte.
    const std::string folder = "C:\\\x95\x5C";
    // Stripping the quotes must keep the final 0x5C byte, because it belongs to the character.
    EXPECT_EQ(CleanPickerText("\"" + folder + "\""), folder);
    EXPECT_EQ(LocalDriveRootOf(folder), "C:\\");
    setup::text::UseCodePage(0);
}

}  // namespace
