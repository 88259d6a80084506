#pragma once
// Presses a button of the program's own message box from another thread, as a person would:
// waits for the box (a shown dialog of this process with the box's buttons 1079 and 1080), runs
// `before` (it may look around while the box is open), then clicks, and waits for the box to go
// before it looks for the next one. Windows only.
#include "support/wait_until.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

class BoxAnswerer {
public:
    struct Answer {
        int button;  // 1079 first, 1080 second
        std::function<void(HWND)> before;
    };
    explicit BoxAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~BoxAnswerer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    int Answered() const { return answered_; }
    // The boxes' texts, in the order they were answered.
    std::vector<std::string> Texts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    struct Search {
        HWND skip;   // the box answered last, while it is still going
        HWND found;
    };
    static BOOL CALLBACK Find(HWND window, LPARAM data) {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (window != search->skip && process == GetCurrentProcessId() && IsWindowVisible(window) &&
            GetDlgItem(window, 1079) && GetDlgItem(window, 1080)) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }
    HWND WaitForBox(HWND previous) const {
        Search search{previous, nullptr};
        WaitUntil(
            [&] {
                if (stop_) return true;
                search.skip = IsWindow(previous) ? previous : nullptr;
                search.found = nullptr;
                EnumWindows(Find, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            kPatientMs, 10);
        return search.found;
    }
    void Run() {
        HWND previous = nullptr;
        for (std::size_t n = 0; n < answers_.size(); ++n) {
            const Answer& answer = answers_[n];
            HWND box = WaitForBox(previous);
            if (box == nullptr) {
                if (!stop_) std::fprintf(stderr, "BoxAnswerer: no message box for answer %zu in time\n", n + 1);
                return;
            }
            char text[1024] = {};
            GetDlgItemTextA(box, 1008, text, sizeof text);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                texts_.push_back(text);
            }
            if (answer.before) answer.before(box);
            // Counted before the click: the page may run on and the test read the count before the
            // click's SendMessage returns here.
            ++answered_;
            SendMessageA(GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
            WaitUntil([&] { return stop_ || !IsWindow(box); }, kPatientMs, 10);
            previous = box;
        }
    }

    std::vector<Answer> answers_;
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace test_support
