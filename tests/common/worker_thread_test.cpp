// The worker thread owner: one job at a time, and waiting never deadlocks with a job that
// reports to the waiting thread's windows by SendMessage.
#include "common/worker_thread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

namespace {

constexpr UINT kReport = WM_APP + 1;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kReport) {
        auto* count = reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        ++*count;
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message-only window of the test thread that counts the reports it is sent.
class ReportWindow {
public:
    ReportWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "WorkerThreadTestReports";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    }
    ~ReportWindow() { DestroyWindow(window_); }
    HWND Window() const { return window_; }

    int count = 0;

private:
    HWND window_ = nullptr;
};

TEST(WorkerThread, WaitAnswersWhatTheJobSends) {
    ReportWindow reports;
    ASSERT_NE(reports.Window(), nullptr);
    setup::WorkerThread worker;
    std::atomic<int> answered{0};
    HWND target = reports.Window();
    ASSERT_TRUE(worker.Start([target, &answered] {
        for (int i = 0; i < 3; ++i) answered += static_cast<int>(SendMessageA(target, kReport, 0, 0));
    }));
    worker.Wait();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(reports.count, 3);
    EXPECT_EQ(answered.load(), 3);
}

TEST(WorkerThread, OneJobAtATime) {
    setup::WorkerThread worker;
    worker.Wait();  // nothing started: returns at once
    EXPECT_FALSE(worker.Running());

    setup::UniqueKernelHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    HANDLE release = event.get();
    std::atomic<int> runs{0};
    ASSERT_TRUE(worker.Start([release, &runs] {
        WaitForSingleObject(release, INFINITE);
        ++runs;
    }));
    EXPECT_TRUE(worker.Running());
    EXPECT_FALSE(worker.Start([&runs] { runs += 10; }));  // refused, never run

    SetEvent(release);
    worker.Wait();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(runs.load(), 1);

    ASSERT_TRUE(worker.Start([&runs] { ++runs; }));  // a finished job makes room
    worker.Wait();
    EXPECT_EQ(runs.load(), 2);
}

}  // namespace
