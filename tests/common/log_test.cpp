/*
 * Tests CLog, which creates a log named after the program file plus .log in a given folder, writes
 * a fixed header and appends one stamped CR LF line per message. Each test reads the file back
 * after the log is destroyed. The tests check the header layout, new file names on later runs, and
 * WriteError's extra line. They also check the cut of long messages, whole lines under four
 * writers at once, and silent dropping when the folder is missing.
 */
#include "common/log.h"

#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

using test_support::CrLfLines;

// A scratch temporary folder per test, removed afterwards.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.Created()); }
    std::string Read(const std::string& name) { return test_support::ReadBytes(scratch_.File(name)); }
    bool Exists(const std::string& name) {
        return GetFileAttributesA(scratch_.File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    test_support::ScratchFolder scratch_{"logtest"};
    // Built after scratch_, since members are initialized in declaration order.
    const std::string dir_ = scratch_.Path();
};

TEST_F(LogTest, HeaderAndTimeStampedLine) {
    {
        CLog log("C:\\medium\\Setup.exe", dir_);
        ASSERT_TRUE(log.IsOpen());
        log.Write("Initialize Profiles fail!!");
    }
    // Read only after the scope above has destroyed the log.
    auto lines = CrLfLines(Read("Setup.exe.log"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], std::string(60, '/'));
    EXPECT_EQ(lines[1], "//" + std::string(56, ' ') + "//");
    EXPECT_EQ(lines[2], "// Orvane Printer Installer Program                       //");
    EXPECT_EQ(lines[3], lines[1]);
    EXPECT_EQ(lines[4], lines[0]);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6].rfind("Data : ", 0), 0u);
    EXPECT_NE(lines[6].find(", 20"), std::string::npos) << lines[6];
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    const std::string& msg = lines[9];
    // A ten-character stamp, two spaces, then the message: 10 + 2 + 26 = 38 characters here.
    ASSERT_EQ(msg.size(), 10 + 2 + std::string("Initialize Profiles fail!!").size()) << msg;
    EXPECT_EQ(msg[0], '[');
    EXPECT_EQ(msg[3], '.');
    EXPECT_EQ(msg[6], '.');
    EXPECT_EQ(msg.substr(9), "]  Initialize Profiles fail!!");
}

TEST_F(LogTest, EachRunGetsANewFileAndOlderLogsStay) {
    // Each run's log is destroyed before the next starts: run 0 takes Setup.exe.log, runs 1 and 2
    // take Setup.exe0.log and Setup.exe1.log, and earlier files stay.
    for (int run = 0; run < 3; ++run) {
        CLog log("Setup.exe", dir_);
        log.Write("run %d", run);
    }
    EXPECT_NE(Read("Setup.exe.log").find("run 0"), std::string::npos);
    EXPECT_NE(Read("Setup.exe0.log").find("run 1"), std::string::npos);
    EXPECT_NE(Read("Setup.exe1.log").find("run 2"), std::string::npos);
}

TEST_F(LogTest, LogIsNamedAfterTheProgramFile) {
    { CLog log("D:\\x\\Install.exe", dir_); }
    EXPECT_TRUE(Exists("Install.exe.log"));
}

TEST_F(LogTest, WriteErrorAddsTheSystemTextOnlyForNonZeroCodes) {
    {
        CLog log("Setup.exe", dir_);
        log.WriteError(0, "first");
        // Code 0 adds nothing; code 2 adds a further line reading Error Code = 2 : after the
        // twelve-character prefix.
        log.WriteError(2, "second %s", "step");
    }
    auto lines = CrLfLines(Read("Setup.exe.log"));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[9].substr(12), "first");
    EXPECT_EQ(lines[10].substr(12), "second step");
    EXPECT_EQ(lines[11].substr(12, 16), "Error Code = 2 :") << lines[11];
}

TEST_F(LogTest, OverlongMessageIsCutNotOverrun) {
    {
        CLog log("Setup.exe", dir_);
        std::string big(10000, 'x');
        log.Write("%s", big.c_str());
    }
    auto lines = CrLfLines(Read("Setup.exe.log"));
    ASSERT_GE(lines.size(), 10u);
    // The 10000 characters are cut to 4095 after the twelve-character prefix, giving a
    // 4107-character line.
    EXPECT_EQ(lines[9].size(), 12u + 4095u);
}

TEST_F(LogTest, ConcurrentWritersKeepEveryLineWhole) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    {
        CLog log("Setup.exe", dir_);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < kPerThread; ++i)
                    log.Write("thread %d message %03d %s", t, i, std::string(50, 'a' + t).c_str());
            });
        for (auto& th : threads) th.join();
    }
    auto lines = CrLfLines(Read("Setup.exe.log"));
    std::set<std::pair<int, int>> seen;
    // Message lines follow the nine header lines, and each must parse from offset 12 and end in
    // its own thread's 50 letters, so a split or interleaved line fails.
    for (std::size_t i = 9; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        int t = -1, n = -1;
        ASSERT_EQ(std::sscanf(l.c_str() + 12, "thread %d message %d", &t, &n), 2) << l;
        ASSERT_TRUE(t >= 0 && t < kThreads) << l;
        EXPECT_EQ(l.substr(l.size() - 50), std::string(50, 'a' + t)) << l;
        EXPECT_TRUE(seen.emplace(t, n).second) << "line written twice: " << l;
    }
    // Support reads these lines after a failed install: none may be lost.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

TEST_F(LogTest, NoFolderMeansNoLogAndNoCrash) {
    // A folder under one that does not exist: the log stays closed and both writes must be
    // dropped.
    CLog log("Setup.exe", dir_ + "\\missing\\deeper");
    EXPECT_FALSE(log.IsOpen());
    log.Write("dropped %d", 1);
    log.WriteError(5, "dropped");
}

}  // namespace
