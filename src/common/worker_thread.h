#pragma once
// One worker thread running a job, owned by the window thread that started it. Waiting for it
// keeps handling messages sent to this thread's windows: a job reports by SendMessage, and a
// plain wait would deadlock with it.
#include "common/unique_handle.h"

#include <functional>

namespace setup {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Wait(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False while an earlier job still runs, or when no thread can be made (GetLastError
    // tells why). The job is kept until the next start.
    bool Start(std::function<void()> job);
    bool Running() const;
    // Returns at once when no thread was started.
    void Wait();

private:
    static DWORD WINAPI ThreadMain(void* parameter);
    std::function<void()> job_;
    UniqueKernelHandle thread_;
};

}  // namespace setup
