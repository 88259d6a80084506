#pragma once
// A reader-writer lock where a waiting writer is not starved by a stream of readers (the
// glibc and winpthreads read-write locks let new readers in ahead of a waiting writer). A
// writer passes the turnstile first and holds it until it has the lock, so readers that come
// after it wait for it. Usable with std::shared_lock and std::unique_lock.
#include <mutex>
#include <shared_mutex>

namespace setup {

class FairSharedMutex {
public:
    void lock() {
        std::lock_guard<std::mutex> turn(turnstile_);
        lock_.lock();
    }
    void unlock() { lock_.unlock(); }
    void lock_shared() {
        { std::lock_guard<std::mutex> turn(turnstile_); }
        lock_.lock_shared();
    }
    void unlock_shared() { lock_.unlock_shared(); }

private:
    std::mutex turnstile_;
    std::shared_mutex lock_;
};

}  // namespace setup
