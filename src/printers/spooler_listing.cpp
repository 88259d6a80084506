/*
 * ListInto runs the size query, then the real call, for both spooler listings, while the two
 * public functions only supply a lambda calling EnumPrintersA at level 2 or EnumPortsA at level 1
 * with the caller's buffer and count. The results are kOk (filled), kNothing (empty list),
 * kNoMemory and kFailed, and count is 0 after any failure.
 */
#include "printers/spooler_listing.h"

#include <new>

namespace setup {
namespace {

template <typename Enumerate>
SpoolerListing ListInto(Enumerate enumerate, std::vector<BYTE>& buffer, DWORD& count) {
    DWORD needed = 0;
    count = 0;
    buffer.clear();
    // The first call passes no buffer; if it succeeds, needed tells whether the list is empty.
    if (enumerate(nullptr, 0, &needed, &count)) return needed == 0 ? SpoolerListing::kNothing : SpoolerListing::kOk;
    // Each refusal with ERROR_INSUFFICIENT_BUFFER leaves a new needed, so a list that grew
    // meanwhile gets a larger buffer on the next pass; after four passes the listing fails.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (needed == 0) return SpoolerListing::kNothing;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return SpoolerListing::kFailed;
        try {
            // The buffer is zeroed to the requested size, and an allocation failure becomes
            // kNoMemory.
            buffer.assign(needed, 0);
        } catch (const std::bad_alloc&) {
            return SpoolerListing::kNoMemory;
        }
        // Reset before each call so that a failed call leaves no count for a buffer that was not
        // filled.
        count = 0;
        if (enumerate(buffer.data(), needed, &needed, &count)) return SpoolerListing::kOk;
    }
    count = 0;
    return SpoolerListing::kFailed;
}

}  // namespace

SpoolerListing ListLocalPrinters(LocalPrinters& printers) {
    return ListInto(
        [](BYTE* out, DWORD size, DWORD* needed, DWORD* returned) {
            return EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, out, size, needed, returned) != FALSE;
        },
        printers.buffer, printers.count);
}

SpoolerListing ListLocalPorts(LocalPorts& ports) {
    return ListInto(
        [](BYTE* out, DWORD size, DWORD* needed, DWORD* returned) {
            return EnumPortsA(nullptr, 1, out, size, needed, returned) != FALSE;
        },
        ports.buffer, ports.count);
}

}  // namespace setup
