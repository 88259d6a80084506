#include "items/pages/device_wait_thread.h"

#include "environment/wait_cursor.h"

namespace setup::items {

namespace {

struct THREAD_START {
    DeviceWaitThread::Body body;
    std::shared_ptr<std::atomic<bool>> stop;
};

// Messages of the calling thread keep flowing while it waits, so the page repaints and a
// posted message finds the page alive.
void DispatchPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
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
    while (WaitForSingleObject(thread.get(), 100) == WAIT_TIMEOUT) DispatchPendingMessages();
}

}  // namespace setup::items
