#include "common/win32_result.h"

#include <gtest/gtest.h>

namespace {

using setup::Failed;
using setup::Succeeded;

static_assert(Succeeded(0) && Failed(5), "usable where a constant is needed");

TEST(Win32Result, OnlyZeroSucceeds) {
    struct Case {
        const char* name;
        unsigned long result;
        bool succeeded;
    } cases[] = {
        {"ERROR_SUCCESS", 0, true},
        {"ERROR_FILE_NOT_FOUND", 2, false},
        {"ERROR_ACCESS_DENIED", 5, false},
        {"only the high word set", 0x10000ul, false},  // lost if a result were cut to 16 bits
        {"high bit set", 0x80000000ul, false},         // negative as a LONG
        {"all bits set", 0xFFFFFFFFul, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Succeeded(c.result), c.succeeded);
        EXPECT_EQ(Failed(c.result), !c.succeeded);
        const long asLong = static_cast<long>(c.result);  // what a LONG-returning call hands over
        EXPECT_EQ(Succeeded(asLong), c.succeeded);
    }
}

// A Win32 call standing in for the real one: counts how often it runs.
struct Call {
    unsigned long result;
    int runs = 0;
    unsigned long operator()() {
        ++runs;
        return result;
    }
};

// Two calls in a row, the second only when asked; reaching the end is counted.
unsigned long TwoCalls(Call& first, Call& second, bool withSecond, int& finished) {
    SETUP_RETURN_IF_ERROR(first());
    if (withSecond)
        SETUP_RETURN_IF_ERROR(second());  // a single statement: the else below still binds here
    else
        return 0;
    ++finished;
    return 0;
}

TEST(Win32Result, ReturnIfErrorRunsTheCallOnceAndReturnsItsError) {
    struct Case {
        const char* name;
        unsigned long first, second;
        unsigned long returned;
        int secondRuns;
        int finished;
    } cases[] = {
        {"both succeed", 0, 0, 0, 1, 1},
        {"first fails", 5, 0, 5, 0, 0},
        {"second fails", 0, 2, 2, 1, 0},
        {"high bit kept", 0, 0x80000000ul, 0x80000000ul, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Call first{c.first}, second{c.second};
        int finished = 0;
        EXPECT_EQ(TwoCalls(first, second, true, finished), c.returned);
        EXPECT_EQ(first.runs, 1);
        EXPECT_EQ(second.runs, c.secondRuns);
        EXPECT_EQ(finished, c.finished);
    }
    Call first{0}, second{0};
    int finished = 0;
    EXPECT_EQ(TwoCalls(first, second, false, finished), 0ul);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(finished, 0);
}

// The registry layer returns LONG: the code comes back unchanged through the unsigned result.
long LongCall(long result) {
    SETUP_RETURN_IF_ERROR(result);
    return 0;
}

TEST(Win32Result, ReturnIfErrorKeepsALongResult) {
    EXPECT_EQ(LongCall(0), 0);
    EXPECT_EQ(LongCall(5), 5);
    EXPECT_EQ(LongCall(-1), -1);
}

}  // namespace
