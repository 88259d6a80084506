#pragma once
// Makes every `new` of this test program throw std::bad_alloc while a FailingAllocations
// object lives, to show that an operation turns an allocation failure into its error result.
// Exactly one file of a test program defines SETUP_DEFINE_FAILING_ALLOCATION before including
// this header: it holds the program's replacement operators.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {

std::atomic<bool>& AllocationsFail();

class FailingAllocations {
public:
    FailingAllocations() { AllocationsFail() = true; }
    ~FailingAllocations() { AllocationsFail() = false; }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace test_support

#if defined(SETUP_DEFINE_FAILING_ALLOCATION)
// GCC takes the replacement pair (malloc in new, free in delete) for a mismatch once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
std::atomic<bool>& test_support::AllocationsFail() {
    static std::atomic<bool> fail{false};
    return fail;
}

void* operator new(std::size_t size) {
    if (test_support::AllocationsFail()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (test_support::AllocationsFail()) return nullptr;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
