#include "printers/port_list.h"

#include "common/ansi_text.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(PortList, SerialPortsAreRecognisedIgnoringCase) {
    struct Case {
        const char* port;
        bool serial;
    } cases[] = {
        {"COM1:", true}, {"com4:", true}, {"Comm2", true}, {"IP_COM_10.0.0.1", true},
        {"LPT1:", false}, {"FILE:", false}, {"USB001", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(c.serial, IsSerialPortName(c.port));
    }
}

// Under a double-byte code page a trail byte that looks like "c" or "o" does not make a "COM".
TEST(PortList, DoubleByteNamesAreNotFoldedInsideCharacters) {
    text::UseCodePage(932);
    EXPECT_FALSE(IsSerialPortName("\x83\x63OM"));  // a katakana whose trail byte is 'c'
    EXPECT_TRUE(IsSerialPortName("\x83\x63" "com1"));
    text::UseCodePage(0);
}

TEST(PortList, NamesAreAppendedWhileTheyFitWithTheirNul) {
    std::string list;
    EXPECT_TRUE(AppendToNameList(list, "Alpha", 16));
    EXPECT_TRUE(AppendToNameList(list, "Beta", 16));  // 6 + 5 = 11 bytes
    EXPECT_EQ(std::string("Alpha\0Beta\0", 11), list);
    EXPECT_TRUE(AppendToNameList(list, "Gam", 15));    // ends exactly at the last byte
    EXPECT_FALSE(AppendToNameList(list, "", 15));      // not even a NUL fits now
    EXPECT_EQ(15u, list.size());
    std::string other = "Alpha";
    other.push_back('\0');
    EXPECT_FALSE(AppendToNameList(other, "Gamma", 11));  // would end at the buffer's end
    EXPECT_EQ(6u, other.size());
}

}  // namespace
}  // namespace setup
