#pragma once
// Running a test thread's window messages, as the wizard's loop does. Windows only.
#include "support/wait_until.h"

#include <windows.h>

#include <chrono>
#include <functional>

namespace test_support {

// Handles what is queued now; with `dialog`, through IsDialogMessage on it (keyboard
// navigation, default button).
inline void PumpPending(HWND dialog = nullptr) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Handles messages for about `milliseconds`, at least once.
inline void PumpFor(DWORD milliseconds, HWND dialog = nullptr) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        PumpPending(dialog);
        Sleep(5);
    } while (GetTickCount() < end);
}

// Handles messages until `done` or the time runs out; false on time-out.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kPatientMs, HWND dialog = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpPending(dialog);
    }
    PumpPending(dialog);
    return true;
}

}  // namespace test_support
