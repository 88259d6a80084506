// Stopping a worker of the device connection page: the page's thread waits for it, and what
// is queued for the program's message loop meanwhile must still reach that loop.
#include "pages/items/device_wait_thread.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

namespace {

using setup::items::DeviceWaitThread;

constexpr UINT kQueued = WM_APP + 5;
constexpr UINT kAsked = WM_APP + 6;

class MessageWindow {
public:
    MessageWindow() : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~MessageWindow() {
        if (window_) DestroyWindow(window_);
    }
    HWND get() const { return window_; }

private:
    HWND window_;
};

void EmptyQueue() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(DeviceWaitThread, StoppingLeavesPostedMessagesAndTheQuitToTheLoopButAnswersTheWorker) {
    MessageWindow window;
    ASSERT_NE(window.get(), nullptr);
    EmptyQueue();
    std::atomic<bool> answered{false};
    DeviceWaitThread thread;
    HWND target = window.get();
    // Ends late and asks the stopping thread something on the way, as a Plug and Play wait
    // that sets the wizard in front does.
    ASSERT_TRUE(thread.Start([target, &answered](const std::atomic<bool>&) {
        Sleep(250);
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutA(target, kAsked, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        Sleep(150);
    }));
    PostMessageA(window.get(), kQueued, 1, 0);
    PostQuitMessage(7);

    thread.Stop();
    EXPECT_FALSE(thread.Running());
    EXPECT_TRUE(answered.load()) << "the worker's question was not answered while stopping";

    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the posted message was taken by the stop";
    EXPECT_EQ(message.message, kQueued);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the quit was taken by the stop";
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
