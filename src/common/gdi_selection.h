#pragma once
// An object selected into a device context for one scope: the owner puts back what the
// context held before, so the object can be deleted once the owner has ended. Declare the
// object's owner before the selection, so the selection ends first.
// Null-safe: a null context or object selects nothing and puts nothing back. Not for
// regions (SelectObject answers a region with a complexity, not the previous object).
#include <windows.h>

#include <utility>

namespace setup {

class ScopedSelection {
public:
    ScopedSelection() = default;
    ScopedSelection(HDC dc, HGDIOBJ object) {
        if (!dc || !object) return;
        HGDIOBJ previous = SelectObject(dc, object);
        if (!previous || previous == HGDI_ERROR) return;
        dc_ = dc;
        previous_ = previous;
    }
    ~ScopedSelection() { reset(); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ScopedSelection(ScopedSelection&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
    ScopedSelection& operator=(ScopedSelection&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = std::exchange(other.dc_, nullptr);
            previous_ = std::exchange(other.previous_, nullptr);
        }
        return *this;
    }

    explicit operator bool() const { return previous_ != nullptr; }
    // Puts the previous object back now; keeps GetLastError as it was.
    void reset() {
        if (!previous_) return;
        DWORD saved = GetLastError();
        SelectObject(dc_, previous_);
        SetLastError(saved);
        dc_ = nullptr;
        previous_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace setup
