#pragma once
// The descriptions the last discovery sweep heard, shared by the stand-in modules of one
// process (the set-IP module sweeps, the network module is then asked about each printer).
// A printer's description is answered from here for a short while instead of asking it again.
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct SweptDescription {
    std::uint32_t address = 0;
    std::string publicDescription, printerDescription;
};

// Replaces what the cache holds. Descriptions too long for a slot are left out (asked again).
void StoreSweep(const std::vector<SweptDescription>& descriptions);
// The description heard from the address within the last few seconds.
bool CachedDescription(std::uint32_t address, bool usePublicOid, std::string& description);

}  // namespace standin
