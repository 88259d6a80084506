/*
 * Unit tests of the text helpers in setup::net, which need no spooler. They cover splitting the
 * NET_ID_STRING list into at most ten identifiers, the case-insensitive check that a description
 * holds every identifier, reading a fixed-size printer record, clamping a claimed record count,
 * walking NUL-separated port names, validating address and port-name text, and filling message
 * formats. Several tests switch the ANSI code page to 932 through CodePageScope, so that
 * double-byte characters whose trail bytes equal ASCII separators are checked.
 */
#include "network/net_text.h"

#include "support/code_page_scope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using setup::net::DescriptionMatches;
using setup::net::SplitModelIds;

TEST(ModelIds, SplitTrimAndSkipEmptyPieces) {
    // Each case shows the rules: surrounding quotes of either kind are stripped, even nested ones;
    // tabs and spaces at the ends are trimmed; empty pieces are dropped; and a space inside an
    // identifier is kept.
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {
        {"\"ABC\", 'DEF' ,, GHI", {"ABC", "DEF", "GHI"}},
        {"", {}},
        {" , ,\t,", {}},
        {"\t'\"FS-1\"'\t", {"FS-1"}},
        {"A B,C", {"A B", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitModelIds(c.text), c.ids) << c.text;
}

TEST(ModelIds, OnlyTheFirstTenAreUsedAndTheRestCounted) {
    std::size_t dropped = 0;
    // Twelve pieces give ten identifiers, "1" through "10", and the optional out-parameter counts
    // the two that were dropped.
    auto ids = SplitModelIds("1,2,3,4,5,6,7,8,9,10,11,12", &dropped);
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.back(), "10");
    EXPECT_EQ(dropped, 2u);
}

TEST(ModelIds, DoubleByteTrailBytesAreNotTakenForQuotesOrCommas) {
    test_support::CodePageScope scope(932);
    // 0x83 0x5C is one character whose trail byte is a backslash; 0x82 0xA0 ends in no quote.
    const std::string katakana = "\x83\x5C\x82\xA0";
    // The quotes around the four bytes are stripped, and the comma after them still splits, so the
    // identifier comes back whole.
    auto ids = SplitModelIds("'" + katakana + "',X");
    EXPECT_EQ(ids, (std::vector<std::string>{katakana, "X"}));
}

TEST(ModelCheck, EveryIdentifierIsRequired) {
    std::string missing;
    // Matching ignores case, as "abc" satisfies ABC. The first identifier not found, DEF, is
    // written to missing.
    EXPECT_FALSE(DescriptionMatches("xx abc yy", {"ABC", "DEF"}, &missing));
    EXPECT_EQ(missing, "DEF");
    EXPECT_TRUE(DescriptionMatches("Orvane FS-1 kx", {"orvane", "FS-1"}));
    // An empty identifier list matches anything, while an empty description fails any non-empty
    // list.
    EXPECT_TRUE(DescriptionMatches("anything", {}));
    EXPECT_FALSE(DescriptionMatches("", {"A"}));
}

// Builds a zeroed record of kRecordSize bytes with the name at offset 7, at most 40 bytes. fill40
// overwrites all 40 bytes with 'N' so no NUL ends the name. The fixed tail starts at 47, right
// after the name field.
std::vector<unsigned char> Record(const std::string& name, bool fill40 = false) {
    std::vector<unsigned char> record(setup::net::kRecordSize, 0);
    std::memcpy(record.data() + 7, name.data(), name.size() < 40 ? name.size() : 40);
    if (fill40) std::memset(record.data() + 7, 'N', 40);
    const unsigned char tail[] = {0x00, 0x12, 0xab, 0x34, 0xcd, 0x56, 127, 0, 0, 2, 255, 0, 0, 0, 127, 0, 0, 1};
    std::memcpy(record.data() + 47, tail, sizeof(tail));
    return record;
}

TEST(PrinterRecord, FieldsAndTheShownName) {
    auto record = setup::net::ReadRecord(Record("A name of thirty characters!!!").data());
    // The shown name keeps the first 20 bytes of the 30-character name, and the full name keeps
    // all 30.
    EXPECT_EQ(record.name, "A name of thirty cha");
    EXPECT_EQ(record.fullName, "A name of thirty characters!!!");
    EXPECT_EQ(setup::net::MacText(record.mac), "0012AB34CD56");
    EXPECT_EQ(setup::net::AddressText(record.ip), "127.0.0.2");
    EXPECT_EQ(setup::net::AddressText(record.subnet), "255.0.0.0");
    EXPECT_EQ(setup::net::AddressText(record.gateway), "127.0.0.1");
}

TEST(PrinterRecord, ANameFillingAllFortyBytesIsReadWithoutRunningOn) {
    // With no NUL in the field, the full name stops at the field's 40 bytes and does not read into
    // the tail.
    auto record = setup::net::ReadRecord(Record({}, true).data());
    EXPECT_EQ(record.fullName, std::string(40, 'N'));
    EXPECT_EQ(record.name, std::string(20, 'N'));
}

TEST(PrinterRecord, TheShownNameIsNotCutInsideADoubleByteCharacter) {
    test_support::CodePageScope scope(932);
    // The double-byte character occupies bytes 19 and 20. Cutting at 20 would split it, so the
    // shown name drops it and keeps 19 bytes.
    std::string name = std::string(19, 'a') + "\x82\xA0" + "b";
    EXPECT_EQ(setup::net::ReadRecord(Record(name).data()).name, std::string(19, 'a'));
}

TEST(PrinterRecord, AClaimedCountNeverReadsPastTheBuffer) {
    // The first argument is the claimed count and the second is the most the buffer holds. A claim
    // of 100000 is cut to 258, and -1 or 0 read nothing.
    EXPECT_EQ(setup::net::RecordsToRead(3, 258), 3u);
    EXPECT_EQ(setup::net::RecordsToRead(100000, 258), 258u);
    EXPECT_EQ(setup::net::RecordsToRead(-1, 258), 0u);
    EXPECT_EQ(setup::net::RecordsToRead(0, 258), 0u);
}

TEST(DevicePorts, NamesAreReadOneAfterAnotherWithinTheBuffer) {
    const char buffer[] = "USB001\0\0\0USB002\0LPT1";  // the last one has no NUL of its own
    // The length excludes the literal's own terminator. Empty strings between NULs are skipped,
    // and the last argument caps the count: 5 gives all three names, 1 gives only USB001, and
    // length 0 gives none.
    auto names = setup::net::DevicePortNames(buffer, sizeof(buffer) - 1, 5);
    EXPECT_EQ(names, (std::vector<std::string>{"USB001", "USB002", "LPT1"}));
    EXPECT_EQ(setup::net::DevicePortNames(buffer, sizeof(buffer) - 1, 1), std::vector<std::string>{"USB001"});
    EXPECT_TRUE(setup::net::DevicePortNames(buffer, 0, 3).empty());
}

TEST(AddressText, OnlyFourPartsOfDigitsUpTo255) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"10.0.0.1", true},   {"127.0.0.2", true}, {"255.255.255.255", true}, {"999.1.1.1", false},
                 {"1.2.3", false},     {" 10.0.0.1 ", false}, {"1.2.3.4.5", false},    {"1..2.3", false},
                 {"0001.2.3.4", false}, {"", false},          {"a.b.c.d", false}};
    // Accepted text has exactly four dot-separated parts of one to three digits, each at most 255.
    // Leading or trailing spaces, an empty part or a fourth leading digit reject it.
    for (const Case& c : cases) EXPECT_EQ(setup::net::IsIpAddressText(c.text), c.ok) << c.text;
}

TEST(PortName, SeparatorsTheSpoolerTakesAreRefused) {
    EXPECT_TRUE(setup::net::IsPortNameText("IP_127.0.0.2"));
    EXPECT_FALSE(setup::net::IsPortNameText("IP_1,2"));
    EXPECT_FALSE(setup::net::IsPortNameText("IP\\1"));
    EXPECT_FALSE(setup::net::IsPortNameText(""));
    // Besides commas and backslashes, an empty name and a 64-character name are refused.
    EXPECT_FALSE(setup::net::IsPortNameText(std::string(64, 'p')));
    test_support::CodePageScope scope(932);
    EXPECT_TRUE(setup::net::IsPortNameText("P\x83\x5C"));  // the backslash is a trail byte
}

}  // namespace

namespace {

TEST(Messages, OnlyTextArgumentsAreFilledInOrder) {
    struct Case {
        const char* format;
        std::initializer_list<std::string> values;
        const char* text;
    } cases[] = {
        {"No printer at %s.", {"127.0.0.2"}, "No printer at 127.0.0.2."},
        {"%d%n%% [%s] %s", {""}, "%d%n% [] %s"},
        {"%s / %s / %s", {"a", "b", "c"}, "a / b / c"},
        {"%s and %s", {"one"}, "one and %s"},
        {"100%", {"x"}, "100%"},
    };
    // Only %s takes values, in order. A %s without a value stays as written, %% becomes %, and a
    // lone trailing % is kept.
    for (const Case& c : cases) EXPECT_EQ(setup::net::FillMessage(c.format, c.values), c.text) << c.format;
}

}  // namespace
