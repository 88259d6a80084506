/*
 * Holds the three readers of numbers written as text to one table of inputs. It then holds
 * HexFromRight and the registry-file dword reader to a second table. That second table runs again
 * through the three readers behind a 0x prefix, so all five keep one hexadecimal rule.
 */
#include "common/number_text.h"

#include "fileops/text_utils.h"
#include "profile/profile.h"
#include "profile/registry_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Every reader of a number written as text in the system; they must agree on every row.
struct Reader {
    const char* name;
    std::function<std::uint32_t(const std::string&)> read;
};

const Reader kNumberReaders[] = {
    {"NumberFromText", [](const std::string& t) { return setup::text::NumberFromText(t); }},
    {"CProfile::StringToDword",
     [](const std::string& t) { return static_cast<std::uint32_t>(CProfile::StringToDword(t.c_str())); }},
    {"ParseNumber", [](const std::string& t) { return static_cast<std::uint32_t>(setup::ParseNumber(t.c_str())); }},
};

struct NumberCase {
    const char* text;
    std::uint32_t value;
};

TEST(NumberText, EveryReaderAgreesOnDecimalAndHexadecimal) {
    // From the rows: 0x123456789 keeps its rightmost eight hex digits as 0x23456789, 0x1G reads
    // 0x10 because G counts as a zero digit, and decimal wraps modulo 2^32, so -1 reads 0xFFFFFFFF
    // and 4294967296 reads 0.
    const NumberCase cases[] = {
        {"0x1F", 31},        {"0X1f", 31},          {"31", 31},
        {"0x20 ", 0x20},     {"0x20\t", 0x20},      {"0x20  ", 0x20},  // trailing blanks do not count
        {" 0x20", 0x20},     {"  0x1F", 31},        {"0x2 0", 0x200},  // other blanks are zero digits
        {"0x123456789", 0x23456789},                {"0xfffffffff", 0xFFFFFFFF},
        {"0x", 0},           {"0x1G", 0x10},        {"0xG1", 1},       {"-0x10", 0x10},
        {"0x0x10", 0x10},    {"1F", 1},             {"12abc", 12},     {"abc", 0},
        {"", 0},             {"  +42", 42},         {"+7x", 7},        {"-1", 0xFFFFFFFF},
        {"  -5", 0xFFFFFFFB}, {"4294967295", 0xFFFFFFFF},              {"4294967296", 0},
        {"-2147483648", 0x80000000},
    };
    for (const Reader& reader : kNumberReaders) {
        for (const NumberCase& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " \"" + c.text + "\"");
            EXPECT_EQ(reader.read(c.text), c.value);
        }
    }
}

TEST(NumberText, HexadecimalFromTheRightIsOneRule) {
    // At most eight digits count, taken from the right: 100000000 reads 0, 1 2345678 drops its
    // leading 1, and a sign counts as a zero digit, so -1 reads 1.
    const NumberCase cases[] = {
        {"", 0},           {"a", 10},       {"A", 10},           {"0000000a", 10},
        {"FF", 255},       {"1g", 16},      {"-1", 1},           {"fffffffff", 0xFFFFFFFF},
        {"100000000", 0},  {"12345678", 0x12345678},            {"9", 9},
        {"20 ", 0x20},     {"20\t \t", 0x20},                    {"2 0", 0x200},
        {"1 2345678", 0x02345678},
    };
    // The registry-file reader gets the digits after "dword:"; the number readers after "0x".
    Reader readers[] = {
        {"HexFromRight", [](const std::string& t) { return setup::text::HexFromRight(t); }},
        {"registry file dword",
         [](const std::string& t) { return setup::regtext::ParseValueLine("\"n\"", "dword:" + t).number; }},
    };
    for (const Reader& reader : readers) {
        for (const NumberCase& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " \"" + c.text + "\"");
            EXPECT_EQ(reader.read(c.text), c.value);
        }
    }
    // The same rows behind 0x must give the same values from every number reader.
    for (const Reader& reader : kNumberReaders) {
        for (const NumberCase& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " \"0x" + c.text + "\"");
            EXPECT_EQ(reader.read(std::string("0x") + c.text), c.value);
        }
    }
}

}  // namespace
