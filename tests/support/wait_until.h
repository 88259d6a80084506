#pragma once
// Waiting for a condition another thread or process brings about. The deadline only bounds a
// wait for something that never comes: a slow, loaded machine must not fail a correct program,
// so callers give generous deadlines and the check decides, never the time.
#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Long enough for anything a test waits on under Wine on a busy machine.
inline constexpr int kPatientMs = 60000;

// Polls `done` until it holds or `timeoutMs` have passed; answers the last check.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kPatientMs, int stepMs = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return true;
}

}  // namespace test_support
