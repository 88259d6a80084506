// Files that cannot be changed now: moved aside and deleted, or replaced, at the next restart.
#include "common/ansi_text.h"
#include "common/api_function.h"
#include "common/log.h"
#include "common/path_text.h"
#include "environment/os_version.h"
#include "fileops/file_operations.h"

#include <windows.h>

#include <atomic>
#include <mutex>

namespace setup {
namespace {

std::atomic<bool> g_restartNeeded{false};
std::atomic<CAPIFunction*> g_table{nullptr};

CAPIFunction& FunctionTable() {
    if (CAPIFunction* table = g_table.load()) return *table;
    static CAPIFunction own;
    static std::once_flag bound;
    std::call_once(bound, [] { own.Bind(); });
    return own;
}

bool MoveFileEx(const char* existing, const char* target, DWORD flags) {
    return FunctionTable().MoveFileExA(existing, target, flags) != FALSE;
}

bool ScheduleDeletion(const char* path) {
    if (!MoveFileEx(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return false;
    g_restartNeeded = true;
    return true;
}

bool IsWindows9x() {
    unsigned long code = 0, family = 0;
    return GetOsCode(&code, &family) && family == 10;
}

// Up to three characters of the name's file part, without characters a file name cannot hold
// and without cutting a double-byte character.
std::string PrefixOf(const char* nameSource) {
    std::string name = path::EndsWithSeparator(nameSource) ? std::string(nameSource) : path::FileNameOf(nameSource);
    std::string prefix;
    int characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < 3; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (text::IsLeadByte(c) && i + 1 < name.size()) {
            prefix.append(name, i, 2);
            ++i;
        } else if (c >= 0x20 && std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) == std::string_view::npos) {
            prefix += static_cast<char>(c);
        } else {
            continue;
        }
        ++characters;
    }
    return prefix;
}

bool UniqueFileIn(const std::string& folder, const char* nameSource, std::string& out) {
    char buffer[MAX_PATH] = {};
    if (folder.empty() || !GetTempFileNameA(folder.c_str(), PrefixOf(nameSource).c_str(), 0, buffer)) return false;
    out = buffer;
    return true;
}

// Way 1: the in-use file can be renamed (most programs allow it); the new file takes its place
// now and the old one goes at restart.
bool ReplaceByMovingAside(const char* source, const char* destination) {
    std::string aside;
    if (!MakeTempFileName(destination, aside)) return false;
    if (!MoveFileEx(destination, aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(aside.c_str());
        return false;
    }
    if (!CopyFileA(source, destination, FALSE)) {
        MoveFileEx(aside.c_str(), destination, MOVEFILE_REPLACE_EXISTING);
        return false;
    }
    if (!ScheduleDeletion(aside.c_str())) DeleteFileA(aside.c_str());
    return true;
}

// Windows 9x: wininit.ini's "rename" section replaces the file during the next start.
bool ReplaceThroughWininit(const char* source, const char* destination) {
    std::string staged;
    if (!MakeTempFileName(source, staged)) return false;
    if (!CopyFileA(source, staged.c_str(), FALSE)) {
        DeleteFileA(staged.c_str());
        return false;
    }
    auto shortForm = [](const std::string& path) {
        char buffer[MAX_PATH] = {};
        DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof(buffer));
        return (length == 0 || length >= sizeof(buffer)) ? path : std::string(buffer, length);
    };
    std::string target = shortForm(destination);
    if (!WritePrivateProfileStringA("rename", target.c_str(), shortForm(staged).c_str(), "wininit.ini")) return false;
    g_restartNeeded = true;
    return true;
}

// Windows NT: the new file waits beside the old one (a delayed move cannot cross volumes) and
// the system moves it over the old one during the next start.
bool ReplaceAtRestart(const char* source, const char* destination) {
    std::string staged;
    if (!UniqueFileIn(path::FolderOf(destination), destination, staged)) return false;
    if (!CopyFileA(source, staged.c_str(), FALSE) ||
        !MoveFileEx(staged.c_str(), destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT)) {
        DeleteFileA(staged.c_str());
        return false;
    }
    g_restartNeeded = true;
    LogWrite("File in use, replaced at the next restart: %s", destination);
    return true;
}

}  // namespace

bool MakeTempFileName(const char* nameSource, std::string& out) {
    if (nameSource == nullptr) return false;
    char folder[MAX_PATH] = {};
    DWORD length = GetTempPathA(sizeof(folder), folder);
    if (length == 0 || length >= sizeof(folder)) return false;
    return UniqueFileIn(folder, nameSource, out);
}

bool DeleteAtRestart(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    std::string aside;
    if (MakeTempFileName(path, aside)) {
        if (MoveFileEx(path, aside.c_str(), MOVEFILE_REPLACE_EXISTING)) return ScheduleDeletion(aside.c_str());
        DeleteFileA(aside.c_str());
    }
    // A file held without delete sharing cannot be moved now; the system deletes it in place.
    return ScheduleDeletion(path);
}

bool ReplaceInUseFile(const char* source, const char* destination) {
    if (source == nullptr || destination == nullptr || *source == '\0' || *destination == '\0') return false;
    // A folder in the file's place is no file in use: it is never moved aside.
    DWORD attributes = GetFileAttributesA(destination);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (ReplaceByMovingAside(source, destination)) return true;
    if (IsWindows9x()) return ReplaceThroughWininit(source, destination);
    return ReplaceAtRestart(source, destination);
}

bool RestartNeeded() { return g_restartNeeded; }
void ClearRestartNeeded() { g_restartNeeded = false; }
void SetFileOpsFunctionTable(CAPIFunction* table) { g_table = table; }

}  // namespace setup
