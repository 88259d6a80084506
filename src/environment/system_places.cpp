#include "environment/system_places.h"

bool SystemPlaces::ComputeRegistryRoots(const std::string& maker, const std::string& program) {
    // An empty name would put the records at the wrong place (an empty MFG even at the root
    // of Software), and a key name holds at most 255 characters.
    constexpr std::size_t kMaxKeyName = 255;
    if (maker.empty() || program.empty() || maker.size() > kMaxKeyName || program.size() > kMaxKeyName) return false;
    std::string base = "Software\\" + maker + "\\" + program;
    installingRoot_ = base + "\\Installing";
    installingHistoryRoot_ = installingRoot_ + "\\InstHistory";
    installedRoot_ = base + "\\Installed";
    installedHistoryRoot_ = installedRoot_ + "\\InstHistory";
    uninstallInfoRoot_ = base + "\\UninstallInfo";
    return true;
}
