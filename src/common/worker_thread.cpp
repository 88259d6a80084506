/*
 * Runs one job at a time on a thread that gets this object as its parameter. Wait handles messages
 * sent to this thread while it blocks, then closes the handle.
 */
#include "common/worker_thread.h"

#include <utility>

namespace setup {

bool WorkerThread::Start(std::function<void()> job) {
    if (Running()) return false;
    // An ended thread's handle is closed before job_ is replaced. A live thread never reaches
    // here, so job_ is never swapped under a running job.
    Wait();
    job_ = std::move(job);
    thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
    return static_cast<bool>(thread_);
}

bool WorkerThread::Running() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

void WorkerThread::Wait() {
    if (!thread_) return;
    HANDLE handle = thread_.get();
    // Result WAIT_OBJECT_0 + 1 means a sent message arrived. Peeking with PM_QS_SENDMESSAGE
    // delivers it, and the loop waits again until the thread ends.
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    thread_.reset();
}

DWORD WINAPI WorkerThread::ThreadMain(void* parameter) {
    auto* self = static_cast<WorkerThread*>(parameter);
    if (self->job_) self->job_();
    return 0;
}

}  // namespace setup
