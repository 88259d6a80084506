#pragma once
// Level-2 listing of the local print queues and level-1 listing of the ports, each a size
// query then the real call into a zeroed buffer. The listing can grow between the two calls
// (a queue being added), so a short buffer is retried with the new size a few times.
#include <windows.h>
#include <winspool.h>

#include <vector>

namespace setup {

enum class SpoolerListing { kOk, kNothing, kNoMemory, kFailed };

struct LocalPrinters {
    std::vector<BYTE> buffer;
    DWORD count = 0;
    const PRINTER_INFO_2A* begin() const { return reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data()); }
    const PRINTER_INFO_2A* end() const { return begin() + count; }
};

struct LocalPorts {
    std::vector<BYTE> buffer;
    DWORD count = 0;
    const PORT_INFO_1A* begin() const { return reinterpret_cast<const PORT_INFO_1A*>(buffer.data()); }
    const PORT_INFO_1A* end() const { return begin() + count; }
};

// kNothing: the size query asked for no bytes (an empty list).
SpoolerListing ListLocalPrinters(LocalPrinters& printers);
SpoolerListing ListLocalPorts(LocalPorts& ports);

}  // namespace setup
