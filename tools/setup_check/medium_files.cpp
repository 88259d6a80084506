/*
 * Indexes a medium folder once in Open, storing every file and folder under a case-folded,
 * slash-separated relative path, and folds each asked path the same way before lookup. Scan reads
 * and parses each file at most once. ScanOnce caches by folded path, and Scan adds a cache by the
 * exact spelling asked, so repeated calls skip the normalizing. RelativeOf maps a Setup-side path
 * below kSetupFolder to such a relative path.
 */
#include "medium_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace setup_check {

namespace fs = std::filesystem;

// ".\data\\x.inf" becomes "data/x.inf"; ".." parts are kept as they are, and an empty or
// all-separator path gives an empty string.
std::string NormalRelative(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) out.push_back(c == '\\' ? '/' : c);
    while (out.rfind("./", 0) == 0) out.erase(0, 2);
    while (!out.empty() && out.front() == '/') out.erase(0, 1);
    // Folded "a//b" and "a/./b" name the same file as Windows sees it.
    std::string clean;
    std::size_t at = 0;
    // at may equal the size, so the part after the final slash is handled; at == size gives an
    // empty part and ends the loop.
    while (at <= out.size()) {
        std::size_t stop = out.find('/', at);
        if (stop == std::string::npos) stop = out.size();
        std::string_view part(out.data() + at, stop - at);
        if (!part.empty() && part != ".") {
            if (!clean.empty()) clean += '/';
            clean += part;
        }
        at = stop + 1;
    }
    return clean;
}

bool MediumFiles::Open(const std::string& folder, const std::vector<std::string>& presumed, std::string& error) {
    folder_ = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "cannot read the medium folder " + folder;
        return false;
    }
    // Entries the process may not read are skipped rather than ending the listing.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        error = "cannot list the medium folder " + folder + ": " + ec.message();
        return false;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // An error while advancing ends the listing and keeps what was indexed so far; Open still
        // returns true.
        if (ec) break;
        const std::string relative = NormalRelative(fs::relative(it->path(), folder, ec).generic_string());
        if (ec || relative.empty()) continue;
        if (it->is_directory(ec))
            folders_.insert(FoldName(relative));
        else
            files_.emplace(FoldName(relative), relative);
    }
    // Presumed paths count only for Exists; Find, IsFolder and Scan do not see them.
    for (const std::string& path : presumed) presumed_.insert(FoldName(NormalRelative(path)));
    return true;
}

std::optional<std::string> MediumFiles::Find(std::string_view relative) const {
    auto found = files_.find(FoldName(NormalRelative(relative)));
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

bool MediumFiles::Exists(std::string_view relative) const {
    const std::string folded = FoldName(NormalRelative(relative));
    return files_.count(folded) || folders_.count(folded) || presumed_.count(folded);
}

bool MediumFiles::IsFolder(std::string_view relative) const {
    return folders_.count(FoldName(NormalRelative(relative))) > 0;
}

std::string MediumFiles::NativePath(const std::string& relative) const {
    return (fs::path(folder_) / fs::path(relative)).string();
}

const ScannedFile& MediumFiles::Scan(const std::string& relative) {
    // Keyed by the exact string asked. The pointer stays valid because scans_ owns each scan
    // through a unique_ptr and this code never erases from it.
    if (auto asked = spelled_.find(relative); asked != spelled_.end()) return *asked->second;
    const ScannedFile& scan = ScanOnce(relative);
    spelled_.emplace(relative, &scan);
    return scan;
}

const ScannedFile& MediumFiles::ScanOnce(const std::string& relative) {
    const std::string folded = FoldName(NormalRelative(relative));
    auto cached = scans_.find(folded);
    if (cached != scans_.end()) return *cached->second;
    // Starts as missing, so an absent or unreadable file is cached as missing and not read again.
    auto scanned = std::make_unique<ScannedFile>(ScannedFile::Missing());
    if (std::optional<std::string> actual = Find(relative)) {
        std::ifstream in(NativePath(*actual), std::ios::binary);
        if (in) {
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            *scanned = ScannedFile::Scan(bytes);
        }
    }
    return *scans_.emplace(folded, std::move(scanned)).first->second;
}

std::optional<std::string> MediumFiles::RelativeOf(std::string_view windowsPath) {
    std::string_view prefix = kSetupFolder;
    std::string_view path = windowsPath;
    while (!path.empty() && (path.front() == '"' || path.front() == ' ')) path.remove_prefix(1);
    while (!path.empty() && (path.back() == '"' || path.back() == ' ')) path.remove_suffix(1);
    // Quotes and spaces around the path are stripped first. The prefix is compared ignoring case
    // and must be followed by a separator or nothing, so "C:\MEDIUMX\a" gives nullopt and
    // "C:\MEDIUM" alone gives an empty path.
    if (path.size() < prefix.size() || FoldName(path.substr(0, prefix.size())) != FoldName(prefix)) return std::nullopt;
    path.remove_prefix(prefix.size());
    if (!path.empty() && path.front() != '\\' && path.front() != '/') return std::nullopt;
    return NormalRelative(path);
}

}  // namespace setup_check
