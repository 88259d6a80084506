#pragma once
// A copy of a field taken under the lock that guards it: the getters of data that other
// threads change hand out copies, never references.
#include <mutex>

namespace setup {

template <typename T>
T LockedCopy(std::mutex& lock, const T& field) {
    std::lock_guard<std::mutex> guard(lock);
    return field;
}

}  // namespace setup
