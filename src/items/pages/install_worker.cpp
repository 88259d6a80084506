/*
 * Runs one install pass on a worker thread and reports its progress to the page through
 * kInstallStatus messages. The pass start (kItemStarted with index -1) and each item's start and
 * end are sent, so the worker waits until the page has handled each one. The pass end is posted,
 * so the worker can return without waiting for the page.
 */
#include "items/pages/install_worker.h"

#include "common/window_messages.h"

namespace setup::install_page {

using setup::messages::kInstallStatus;

void MessageSink::PassStarted() { SendMessageA(page_, kInstallStatus, kItemStarted, -1); }
void MessageSink::ItemStarted(int index) { SendMessageA(page_, kInstallStatus, kItemStarted, index); }
void MessageSink::ItemFinished(int index, bool success) {
    SendMessageA(page_, kInstallStatus, success ? kItemSucceeded : kItemFailed, index);
}
void MessageSink::PassFinished() { PostMessageA(page_, kInstallStatus, kPassFinished, -1); }

bool WorkerThread::Start(std::function<void()> job) {
    if (Running()) return false;
    Wait();
    job_ = std::move(job);
    thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
    return static_cast<bool>(thread_);
}

bool WorkerThread::Running() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

void WorkerThread::Wait() {
    if (!thread_) return;
    HANDLE handle = thread_.get();
    // Only sent messages wake this wait, and PeekMessage handles them as it runs. Without that,
    // the worker's SendMessageA to this thread and this wait would block each other.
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

bool StartInstallPass(WorkerThread& thread, CItem& items, HWND page, InstallPassKind kind) {
    // Items are captured by reference, so the caller must keep them alive until the pass ends.
    return thread.Start([&items, page, kind] {
        MessageSink sink(page);
        InstallPass(items, sink, kind);
    });
}

}  // namespace setup::install_page
