#pragma once
// A window test that fails leaves a picture of the screen as it was at its first failed check,
// /tmp/setup-test-shots/<suite>.<test>.bmp on the host (Wine shows the host's root as Z:); the
// path is printed with the failure. Including this header is enough. Windows only.
#include "support/screen_bitmap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace test_support {

class FailureScreenshot : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { taken_ = false; }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || taken_) return;
        taken_ = true;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (test == nullptr) return;
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/' || c == '\\' || c == ':') c = '_';
        CreateDirectoryA("Z:\\tmp\\setup-test-shots", nullptr);
        if (SaveScreenBitmap(WholeScreen(), "Z:\\tmp\\setup-test-shots\\" + name + ".bmp"))
            std::printf("  screen at the failure: /tmp/setup-test-shots/%s.bmp\n", name.c_str());
    }

private:
    bool taken_ = false;
};

// Registered once per test program, before the tests run.
inline const bool kFailureScreenshotRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureScreenshot);
    return true;
}();

}  // namespace test_support
