// Arbitrary media for the medium checker. The input is a medium in one piece: files after
// separator lines "@@ <path>" (the bytes before the first separator are Setup.dat), plus an
// optional "@@ :options" part with lines "os W10", "lang 0x0411", "presume data/Kxrun.dll".
// The files are written into a private folder (one per process, emptied for each input) and
// checked as a medium; the checker must end and report well-formed diagnostics.
#include "fuzz_check.h"
#include "check_medium.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>


namespace {

namespace fs = std::filesystem;

// Bounds on one input, so that each stays quick: the checker's work grows with the
// systems, languages and pages a medium defines, and those grow with its text.
constexpr std::size_t kInputLimit = 256 * 1024;
constexpr std::size_t kFileLimit = 48;
constexpr std::size_t kPathLimit = 96;
constexpr std::size_t kDepthLimit = 5;
constexpr std::size_t kOptionLimit = 8;
constexpr std::string_view kSeparator = "@@ ";
constexpr std::string_view kOptionsName = ":options";

struct MediumFile {
    std::string path;
    std::string_view bytes;
};

struct Medium {
    std::vector<MediumFile> files;
    setup_check::CheckOptions options;
};

bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ' || c == '&';
}

// A relative path inside the medium folder ("\" taken as "/"), or empty when the name could
// leave the folder or is no plain name.
std::string SafePath(std::string_view name) {
    std::string path;
    std::size_t depth = 0;
    std::string component;
    auto endComponent = [&] {
        if (component.empty() || component == "." || component == "..") return false;
        if (!path.empty()) path += '/';
        path += component;
        component.clear();
        return ++depth <= kDepthLimit;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!endComponent()) return {};
        } else if (IsPathCharacter(c)) {
            component += c;
        } else {
            return {};
        }
    }
    if (!endComponent() || path.size() > kPathLimit) return {};
    return path;
}

void ReadOptions(std::string_view text, setup_check::CheckOptions& options) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        std::string_view word = line.substr(0, space), value = line.substr(space + 1);
        if (word == "os" && options.oses.size() < kOptionLimit) {
            options.oses.emplace_back(value);
        } else if (word == "lang" && options.languages.size() < kOptionLimit) {
            options.languages.push_back(static_cast<unsigned>(std::strtoul(std::string(value).c_str(), nullptr, 0)));
        } else if (word == "presume" && options.presumedFiles.size() < kOptionLimit) {
            std::string path = SafePath(value);
            if (!path.empty()) options.presumedFiles.push_back(path);
        }
    }
}

void AddPart(Medium& medium, std::string_view name, std::string_view bytes) {
    if (name == kOptionsName) {
        ReadOptions(bytes, medium.options);
        return;
    }
    std::string path = SafePath(name);
    if (path.empty() || medium.files.size() >= kFileLimit) return;
    medium.files.push_back({path, bytes});
}

// Where the next separator starts: at the beginning of the text or of a line.
std::size_t FindSeparator(std::string_view text) {
    if (text.substr(0, kSeparator.size()) == kSeparator) return 0;
    std::size_t at = text.find(std::string("\n").append(kSeparator));
    return at == std::string_view::npos ? at : at + 1;
}

// Splits at "@@ name" lines; the line break before a separator belongs to the separator.
Medium Split(std::string_view rest) {
    Medium medium;
    std::string name = "Setup.dat";
    for (bool first = true;; first = false) {
        std::size_t at = FindSeparator(rest);
        if (at == std::string_view::npos) {
            AddPart(medium, name, rest);
            break;
        }
        if (!first || at > 0) AddPart(medium, name, rest.substr(0, at == 0 ? 0 : at - 1));
        rest.remove_prefix(at + kSeparator.size());
        std::size_t lineEnd = rest.find('\n');
        name = std::string(rest.substr(0, lineEnd));
        if (!name.empty() && name.back() == '\r') name.pop_back();
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
    }
    return medium;
}

fs::path WorkBase() {
    std::error_code ec;
    fs::path base = "/dev/shm";
    if (fs::is_directory(base, ec) && access(base.c_str(), W_OK) == 0) return base;
    return fs::temp_directory_path(ec);
}

// Folders of earlier fuzzer processes that ended without removing theirs (killed, crashed).
void RemoveFoldersOfEndedProcesses(const fs::path& base) {
    constexpr std::string_view kPrefix = "setup_check_fuzz.";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        std::string pid = name.substr(kPrefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (fs::exists("/proc/" + pid, ec)) continue;
        fs::remove_all(entry.path(), ec);
    }
}

// The process's own folder under /dev/shm (or the temporary folder), removed at exit. Never
// destroyed itself, so the exit handler can still read it.
const fs::path& WorkFolder() {
    static const fs::path* folder = [] {
        fs::path base = WorkBase();
        RemoveFoldersOfEndedProcesses(base);
        auto* own = new fs::path(base / ("setup_check_fuzz." + std::to_string(getpid())));
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(WorkFolder(), ignored);
        });
        return own;
    }();
    return *folder;
}

bool WriteMedium(const Medium& medium, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!fs::create_directories(folder, ec)) return false;
    for (const MediumFile& file : medium.files) {
        fs::path path = folder / file.path;
        fs::create_directories(path.parent_path(), ec);
        // A name used as a folder and as a file: the later one loses.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) continue;
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    return true;
}

void CheckReport(const setup_check::CheckResult& result) {
    if (!result.readable) FUZZ_CHECK(!result.error.empty());
    for (const setup_check::Diagnostic& d : result.diagnostics) {
        FUZZ_CHECK(!d.code.empty());
        FUZZ_CHECK(!d.message.empty());
        FUZZ_CHECK(d.line >= 0);
        // Names are relative to the medium: the private folder never shows through.
        FUZZ_CHECK(d.file.find(WorkFolder().string()) == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kInputLimit) return -1;
    Medium medium = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path folder = WorkFolder() / "medium";
    if (!WriteMedium(medium, folder)) return 0;
    CheckReport(setup_check::CheckMedium(folder.string(), medium.options));
    return 0;
}
