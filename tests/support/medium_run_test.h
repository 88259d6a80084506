#pragma once
// The common ground of the tests that run the program's objects over an installation medium:
// a scratch folder holding the medium and a log folder, the run's log made the active log while
// the test runs, the medium's files written on demand and the log read back. A failed test
// shows the run's log and leaves a picture of the screen (support/failure_screenshot.h).
// Windows only.
#include "common/log.h"
#include "support/failure_screenshot.h"
#include "support/log_lines.h"
#include "support/scratch_folder.h"
#include "support/scratch_medium.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class MediumRunTest : public ::testing::Test {
protected:
    // `prefix` names the scratch folder, so a leftover tells which tests left it.
    explicit MediumRunTest(const char* prefix) : scratch_(prefix) {}

    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        CreateDirectoryA(medium_.c_str(), nullptr);
        CreateDirectoryA(logDir_.c_str(), nullptr);
        log_ = std::make_unique<CLog>(medium_ + "\\Setup.exe", logDir_);
        SetActiveLog(log_.get());
    }
    // Runs last in a fixture's own TearDown, after the run's objects are gone.
    void TearDown() override {
        if (HasFailure() && log_) {
            for (const std::string& line : LogLines()) std::printf("  log| %s\n", line.c_str());
        }
        SetActiveLog(nullptr);
        log_.reset();
    }

    void Write(const std::string& relative, const std::string& text) { WriteBelow(medium_, relative, text); }
    std::string Medium(const std::string& relative) const { return medium_ + "\\" + relative; }

    // The log's messages without their time stamps.
    std::vector<std::string> LogLines() const { return LogMessages(log_->FilePath()); }

    ScratchFolder scratch_;
    const std::string root_ = scratch_.Path();
    const std::string medium_ = scratch_.File("medium");
    const std::string logDir_ = scratch_.File("log");
    std::unique_ptr<CLog> log_;
};

}  // namespace test_support
