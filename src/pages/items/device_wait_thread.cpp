#include "pages/items/device_wait_thread.h"

#include "environment/wait_cursor.h"

namespace setup::items {

namespace {

struct THREAD_START {
    DeviceWaitThread::Body body;
    std::shared_ptr<std::atomic<bool>> stop;
};

// While waiting the calling thread answers what other threads send it and repaints its
// windows; posted messages (a command, a navigation, the quit of an ending run) stay queued
// for the program's loop: handling them inside a page's Leave would run the wizard
// re-entrantly, and a quit taken here would keep the program from ending.
void AnswerSentAndPaint() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    // Bounded: a window that never validates itself would otherwise keep this loop busy.
    for (int n = 0; n < 32 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++n)
        DispatchMessageA(&message);
}

}  // namespace

DeviceWaitThread::~DeviceWaitThread() { Stop(); }

bool DeviceWaitThread::Start(Body body) {
    if (Running()) return false;
    thread_.reset();
    try {
        stop_ = std::make_shared<std::atomic<bool>>(false);
        auto start = std::make_unique<THREAD_START>(THREAD_START{std::move(body), stop_});
        thread_.reset(CreateThread(nullptr, 0, ThreadMain, start.get(), 0, nullptr));
        if (!thread_) return false;
        start.release();  // the thread frees it
        return true;
    } catch (...) {
        return false;
    }
}

DWORD WINAPI DeviceWaitThread::ThreadMain(void* parameter) {
    std::unique_ptr<THREAD_START> start(static_cast<THREAD_START*>(parameter));
    try {
        start->body(*start->stop);
    } catch (...) {
        // A body that cannot allocate just ends: the page then waits for Next.
    }
    return 0;
}

bool DeviceWaitThread::Running() const {
    return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT;
}

void DeviceWaitThread::Stop() {
    if (!thread_) return;
    stop_->store(true);
    UniqueKernelHandle thread(thread_.release());
    WaitCursor cursor;
    HANDLE handle = thread.get();
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, 100, QS_SENDMESSAGE | QS_PAINT);
        if (woke != WAIT_TIMEOUT && woke != WAIT_OBJECT_0 + 1) break;  // ended (or the wait failed)
        AnswerSentAndPaint();
    }
}

}  // namespace setup::items
