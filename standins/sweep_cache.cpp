/*
 * Keeps the last discovery sweep's descriptions in named shared memory so that the modules of one
 * process see a single copy. The mapping and its mutex are named with a kind and the current
 * process id. Modules of the same process therefore open the same objects, while other processes
 * get their own. StoreSweep replaces the whole table under the mutex and stamps it with the tick
 * count. CachedDescription answers from the table only within kFreshMs of that stamp.
 */
#include "sweep_cache.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace standin {
namespace {

// At most 256 printers fit, and StoreSweep drops any descriptions beyond that.
constexpr std::size_t kSlots = 256;
// Each text must be shorter than 1024 bytes. Texts are stored with a length and no terminator.
constexpr std::size_t kTextSize = 1024;
constexpr DWORD kFreshMs = 30000;

// Slots have a fixed size so the table can live in the shared mapping. Only the first publicLength
// and printerLength bytes of the texts are meaningful.
struct Slot {
    std::uint32_t address;
    std::uint32_t publicLength, printerLength;
    char publicText[kTextSize];
    char printerText[kTextSize];
};

struct Shared {
    std::uint32_t count;
    // The age is worked out by unsigned subtraction from this tick count, so it stays correct when
    // the tick counter wraps.
    DWORD storedAt;
    Slot slots[kSlots];
};

std::string ProcessName(const char* kind) {
    return std::string("Local\\standin-sweep-") + kind + "-" + std::to_string(GetCurrentProcessId());
}

// The process's cache, created by whichever module comes first; lives while a module holds it.
class SharedCache {
public:
    SharedCache() {
        mutex_ = CreateMutexA(nullptr, FALSE, ProcessName("lock").c_str());
        mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared),
                                      ProcessName("data").c_str());
        // A new pagefile-backed mapping is zero-filled, so a fresh cache reads as count 0 and
        // answers nothing.
        if (mapping_) view_ = static_cast<Shared*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
    }
    ~SharedCache() {
        if (view_) UnmapViewOfFile(view_);
        if (mapping_) CloseHandle(mapping_);
        if (mutex_) CloseHandle(mutex_);
    }
    SharedCache(const SharedCache&) = delete;
    SharedCache& operator=(const SharedCache&) = delete;

    template <typename Fn>
    bool Locked(Fn fn) {
        if (!view_ || !mutex_) return false;
        // The wait lasts at most five seconds. An abandoned mutex is still owned by this thread,
        // so fn runs and the mutex is released. On time-out or failure fn is skipped and false is
        // returned.
        DWORD wait = WaitForSingleObject(mutex_, 5000);
        if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return false;
        bool result = fn(*view_);
        ReleaseMutex(mutex_);
        return result;
    }

private:
    HANDLE mutex_ = nullptr;
    HANDLE mapping_ = nullptr;
    Shared* view_ = nullptr;
};

SharedCache& Cache() {
    static SharedCache cache;
    return cache;
}

}  // namespace

void StoreSweep(const std::vector<SweptDescription>& descriptions) {
    Cache().Locked([&](Shared& shared) {
        shared.count = 0;
        shared.storedAt = GetTickCount();
        for (const SweptDescription& d : descriptions) {
            if (shared.count >= kSlots) break;
            // A text too long for its slot skips the whole entry rather than cutting it, so that
            // printer is asked again.
            if (d.publicDescription.size() >= kTextSize || d.printerDescription.size() >= kTextSize) continue;
            Slot& slot = shared.slots[shared.count++];
            slot.address = d.address;
            slot.publicLength = static_cast<std::uint32_t>(d.publicDescription.size());
            slot.printerLength = static_cast<std::uint32_t>(d.printerDescription.size());
            std::memcpy(slot.publicText, d.publicDescription.data(), slot.publicLength);
            std::memcpy(slot.printerText, d.printerDescription.data(), slot.printerLength);
        }
        return true;
    });
}

bool CachedDescription(std::uint32_t address, bool usePublicOid, std::string& description) {
    return Cache().Locked([&](Shared& shared) {
        // An empty table answers nothing, and so does an old one. Example: stored at tick 1000, a
        // query at 31000 is still fresh, while one at 31001 is not.
        if (shared.count == 0 || GetTickCount() - shared.storedAt > kFreshMs) return false;
        for (std::uint32_t i = 0; i < shared.count && i < kSlots; ++i) {
            const Slot& slot = shared.slots[i];
            if (slot.address != address) continue;
            description = usePublicOid ? std::string(slot.publicText, slot.publicLength)
                                       : std::string(slot.printerText, slot.printerLength);
            return true;
        }
        return false;
    });
}

}  // namespace standin
