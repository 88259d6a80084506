#pragma once
// The files of a medium folder: found without regard to letter case (as Windows finds them),
// each read and scanned once, and the mapping between Setup's view of a path (below its own
// folder, with backslashes) and the file on the medium.
#include "profile_scan.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace setup_check {

class MediumFiles {
public:
    // The folder Setup runs from, as its macros and path rules see it.
    static constexpr const char* kSetupFolder = "C:\\MEDIUM";

    // False (and `error`) when the folder cannot be listed.
    bool Open(const std::string& folder, const std::vector<std::string>& presumed, std::string& error);

    const std::string& Folder() const { return folder_; }
    // The medium's own spelling of a relative path ("/" or "\" separators, any case).
    std::optional<std::string> Find(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    bool IsFolder(std::string_view relative) const;
    std::string NativePath(const std::string& relative) const;
    // Scanned once; a missing file scans as missing.
    const ScannedFile& Scan(const std::string& relative);
    // A path as Setup forms it ("C:\MEDIUM\data\x.inf") as a relative path of the medium;
    // nullopt for a path outside the medium (the system's or the destination's folders).
    static std::optional<std::string> RelativeOf(std::string_view windowsPath);

private:
    const ScannedFile& ScanOnce(const std::string& relative);

    std::string folder_;
    std::map<std::string, std::string> files_;                     // folded relative path -> relative path
    std::set<std::string> folders_;                                // folded relative folder paths
    std::set<std::string> presumed_;                               // folded relative paths taken as present
    std::map<std::string, std::unique_ptr<ScannedFile>> scans_;    // folded path -> scan
    std::unordered_map<std::string, const ScannedFile*> spelled_;  // path as asked -> scan
};

// "/" separators, no leading "./" or "/".
std::string NormalRelative(std::string_view path);

}  // namespace setup_check
