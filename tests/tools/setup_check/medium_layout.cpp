/*
 * Builds and edits throwaway media on disk for the check's tests. TempMedium makes a uniquely
 * named folder under the system temporary directory and removes it, with everything inside, when
 * destroyed. CopyFrom lays a base tree into it. Overlay then walks a case folder and, by each
 * file's suffix, replaces, appends to, prepends to, edits or deletes the matching medium file.
 * ReadBytes and WriteBytes move whole files as raw bytes, and WriteBytes creates any missing
 * parent folders.
 */
#include "medium_layout.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace setup_check_test {

namespace fs = std::filesystem;

// SETUP_CHECK_WIN_BUILD is a path the build defines.
fs::path WindowsBuildFile(const fs::path& relative) { return fs::path(SETUP_CHECK_WIN_BUILD) / relative; }

std::string MissingBuildMessage(const fs::path& path) {
    return path.string() + " is missing: the Windows build comes first (scripts/build.sh win64)";
}

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempMedium::TempMedium() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    // The counter keeps objects of one process apart; the random number keeps concurrent test
    // processes apart.
    folder_ = fs::temp_directory_path() / ("setup-check-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    fs::create_directories(folder_);
}

TempMedium::~TempMedium() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(folder_, ec);
}

void TempMedium::CopyFrom(const fs::path& source) {
    // overwrite_existing lets a copy onto files already in the medium replace them.
    fs::copy(source, folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Script lines run in order, each replacing only the first occurrence in the text as earlier lines
// left it. Example: "A=1{NL} ==> A=2{NL}" turns "A=1\n" into "A=2\n". The file is written only
// after every line succeeded, so on failure it stays unchanged.
bool ApplySed(const fs::path& target, const std::string& script, std::string& error) {
    std::string text = ReadBytes(target);
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t arrow = line.find(" ==> ");
        // The comma expression stores the message and returns false.
        if (arrow == std::string::npos) return error = "no \" ==> \" in edit line: " + line, false;
        std::string from = line.substr(0, arrow);
        std::string to = line.substr(arrow + 5);
        for (std::string* text : {&from, &to})
            for (std::size_t at; (at = text->find("{NL}")) != std::string::npos;) text->replace(at, 4, "\n");
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return error = "edit finds no \"" + from + "\" in " + target.string(), false;
        text.replace(at, from.size(), to);
    }
    WriteBytes(target, text);
    return true;
}

}  // namespace

bool TempMedium::Overlay(const fs::path& caseFolder, std::string& error) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(caseFolder)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = fs::relative(entry.path(), caseFolder).generic_string();
        const std::string bytes = ReadBytes(entry.path());
        // Strips the suffix from the relative path: "Setup.ini.append" becomes
        // folder_/"Setup.ini".
        auto base = [&](const char* tail) {
            return folder_ / relative.substr(0, relative.size() - std::string(tail).size());
        };
        if (EndsWith(relative, ".append")) {
            // A missing target reads as empty, so the result is a new file holding just the case's
            // bytes.
            WriteBytes(base(".append"), ReadBytes(base(".append")) + bytes);
        } else if (EndsWith(relative, ".prepend")) {
            WriteBytes(base(".prepend"), bytes + ReadBytes(base(".prepend")));
        } else if (EndsWith(relative, ".sed")) {
            if (!ApplySed(base(".sed"), bytes, error)) return false;
        } else if (EndsWith(relative, ".delete")) {
            // A missing target is left alone, since this overload of remove returns false without
            // throwing when nothing exists.
            fs::remove(base(".delete"));
        } else {
            WriteBytes(folder_ / relative, bytes);
        }
    }
    return true;
}

}  // namespace setup_check_test
