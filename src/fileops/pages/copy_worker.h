#pragma once
// The copy page's worker: copies the staged jobs of the Installing key's CopyFiles description
// one by one, reporting each step to the page by window message (messages of the copy page:
// 2043 range and steps, 2048 texts, 2047 end). The page steers it through one shared control
// word, polled before each job. A cancelled copy is rolled back in reverse order before the end
// message: files this run created are deleted and files it overwrote get their old content.
#include "common/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace setup::copy_page {

enum CopyControl : int { kCopyRun = 0, kCopyPause = 1, kCopyCancel = 2 };

// wParam of message 2048.
inline constexpr WPARAM kTextFileName = 0;
inline constexpr WPARAM kTextDescription = 1;

struct CopyWorkerInput {
    HWND page = nullptr;
    std::string jobsKey;                       // HKLM path of the copy description
    std::atomic<int>* control = nullptr;       // CopyControl, written by the page
    // Asked once on a cancel, on the worker thread: true when the machine already counts as
    // installed, and then nothing is rolled back.
    std::function<bool()> countsAsInstalled;
    // A cancel rolls back only in an install: a re-install or uninstall overwrites what the
    // user already had, and stopping it halfway removes nothing.
    bool undoable = true;
    // Milliseconds between two looks at the control word while paused.
    unsigned pausePollMs = 500;
};

// The worker's whole run on the calling thread (the page runs it on a thread of its own).
void RunCopyWorker(const CopyWorkerInput& input);

// The worker thread. Waiting for it keeps handling messages sent to this thread's windows, so
// the page's owner may wait while the worker still reports.
class CopyWorkerThread {
public:
    CopyWorkerThread() = default;
    ~CopyWorkerThread() { Wait(); }
    CopyWorkerThread(const CopyWorkerThread&) = delete;
    CopyWorkerThread& operator=(const CopyWorkerThread&) = delete;

    bool Start(CopyWorkerInput input);
    bool Running() const;
    void Wait();

private:
    static DWORD WINAPI ThreadMain(void* parameter);
    CopyWorkerInput input_;
    setup::UniqueKernelHandle thread_;
};

}  // namespace setup::copy_page
