#pragma once
// The copy page's worker: copies the staged jobs of the Installing key's CopyFiles description
// one by one, reporting each step to the page by window message (messages of the copy page:
// 2043 range and steps, 2048 texts, 2047 end). The page steers it through one shared control
// word, polled before each job. A cancelled copy is rolled back in reverse order before the end
// message: files this run created are deleted and files it overwrote get their old content.
#include "common/worker_thread.h"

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

// The worker's run on `thread`.
bool StartCopyWorker(setup::WorkerThread& thread, CopyWorkerInput input);

}  // namespace setup::copy_page
