/*
 * Decides whether a path may be removed by checking it against folders the system and users depend
 * on. Two lists are built lazily, once per process: a wide protected list and a narrower list of
 * Windows and system folders that only tree removal passes on. Sources include system calls, shell
 * folders, environment variables and the profile list. Each folder is stored without a trailing
 * backslash and, when it differs, in its long form too. The medium folder, set explicitly or else
 * the running program's folder, joins every check, and each refusal is logged with its reason.
 */
#include "fileops/system_protected_folders.h"

#include "common/log.h"
#include "common/path_text.h"
#include "common/program_path.h"
#include "common/win32_result.h"
#include "fileops/protected_paths.h"

#include <windows.h>
#include <shlobj.h>

#include <mutex>

namespace setup {
namespace {

// The long form when the path exists, so "C:\PROGRA~1" is compared as "C:\Program Files".
std::string LongForm(const std::string& path) {
    // Four times MAX_PATH leaves room when the long form is longer than the short one; a missing
    // path or a result that does not fit returns the input unchanged.
    char buffer[MAX_PATH * 4];
    DWORD length = GetLongPathNameA(path.c_str(), buffer, sizeof(buffer));
    if (length == 0 || length >= sizeof(buffer)) return path;
    return std::string(buffer, length);
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
    // Only full paths are kept; empty or relative results are dropped.
    if (folder.empty() || !path::IsFullPath(folder)) return;
    folders.push_back(path::WithoutTrailingBackslash(folder));
    std::string longForm = LongForm(folder);
    // Both forms are kept so a candidate written either way matches; the same folder from several
    // sources is not deduplicated.
    if (longForm != folder) folders.push_back(path::WithoutTrailingBackslash(longForm));
}

template <typename Getter>
void AddReported(std::vector<std::string>& folders, Getter getter) {
    char buffer[MAX_PATH + 1] = {};
    // These calls return the length without the terminator, or the size needed when the buffer is
    // short, so a length of MAX_PATH or more adds nothing.
    UINT length = getter(buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH) AddFolder(folders, std::string(buffer, length));
}

void AddShellFolders(std::vector<std::string>& folders) {
    static const int kFolders[] = {
        CSIDL_WINDOWS,           CSIDL_SYSTEM,           CSIDL_SYSTEMX86,
        CSIDL_PROGRAM_FILES,     CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
        CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,   CSIDL_DESKTOPDIRECTORY,
        CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL,  CSIDL_COMMON_DOCUMENTS,
        CSIDL_APPDATA,           CSIDL_LOCAL_APPDATA,    CSIDL_COMMON_APPDATA,
        CSIDL_STARTMENU,         CSIDL_COMMON_STARTMENU, CSIDL_PROGRAMS,
        CSIDL_COMMON_PROGRAMS,   CSIDL_STARTUP,          CSIDL_COMMON_STARTUP,
        CSIDL_FONTS,
    };
    for (int id : kFolders) {
        char buffer[MAX_PATH] = {};
        // Folders a system lacks fail here and are skipped.
        if (SUCCEEDED(SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, buffer))) AddFolder(folders, buffer);
    }
}

void AddEnvironmentFolders(std::vector<std::string>& folders) {
    static const char* const kNames[] = {"SystemRoot",  "windir",         "ProgramFiles", "ProgramFiles(x86)",
                                         "ProgramW6432", "CommonProgramFiles", "CommonProgramFiles(x86)",
                                         "CommonProgramW6432", "ProgramData", "ALLUSERSPROFILE", "PUBLIC",
                                         "USERPROFILE"};
    for (const char* name : kNames) {
        char buffer[MAX_PATH] = {};
        DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
        // An unset variable gives 0 and one too long for the buffer gives the size needed; neither
        // is added.
        if (length > 0 && length < sizeof(buffer)) AddFolder(folders, buffer);
    }
}

// The profiles folder, the default and public profiles and every user's profile root.
void AddProfileFolders(std::vector<std::string>& folders) {
    static const char kProfileList[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    auto addValue = [&](const char* key, const char* name) {
        char buffer[MAX_PATH * 2] = {};
        // One byte is held back so the text stays terminated even if the stored value lacks its
        // null.
        DWORD size = sizeof(buffer) - 1;
        if (Succeeded(RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr,
                                   buffer, &size)))
            AddFolder(folders, buffer);
    };
    for (const char* name : {"ProfilesDirectory", "Default", "Public", "AllUsersProfile"}) addValue(kProfileList, name);
    HKEY list = nullptr;
    // Each subkey of the profile list contributes its ProfileImagePath.
    if (Failed(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProfileList, 0, KEY_READ, &list))) return;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof(name);
        LONG error = RegEnumKeyExA(list, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_NO_MORE_ITEMS) break;
        // A subkey that cannot be read is skipped; enumeration goes on with the next index.
        if (Failed(error)) continue;
        addValue((std::string(kProfileList) + "\\" + name).c_str(), "ProfileImagePath");
    }
    RegCloseKey(list);
}

std::vector<std::string> CollectProtectedFolders() {
    std::vector<std::string> folders;
    AddReported(folders, [](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return GetSystemWindowsDirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return GetSystemDirectoryA(b, n); });
    // On systems without WOW64 this returns 0 and adds nothing.
    AddReported(folders, [](char* b, UINT n) { return GetSystemWow64DirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return static_cast<UINT>(GetTempPathA(n, b)); });
    char windows[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    // These folders under Windows are added whether or not they exist; LongForm returns a missing
    // one unchanged.
    if (length > 0 && length < MAX_PATH)
        for (const char* name : {"System", "System32", "SysWOW64", "Sysnative", "inf", "Fonts"})
            AddFolder(folders, path::Join(windows, name));
    AddShellFolders(folders);
    AddEnvironmentFolders(folders);
    AddProfileFolders(folders);
    return folders;
}

// Only the Windows and system folders; MayRemoveTree passes this list and MayRemoveEmptyFolder
// passes none.
std::vector<std::string> CollectSystemFolders() {
    std::vector<std::string> folders;
    AddReported(folders, [](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return GetSystemWindowsDirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return GetSystemDirectoryA(b, n); });
    AddReported(folders, [](char* b, UINT n) { return GetSystemWow64DirectoryA(b, n); });
    char buffer[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_SYSTEMX86, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        AddFolder(folders, buffer);
    for (const char* name : {"SystemRoot", "windir"}) {
        char value[MAX_PATH] = {};
        DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
        if (length > 0 && length < sizeof(value)) AddFolder(folders, value);
    }
    return folders;
}

std::mutex g_mediumLock;
std::string g_medium;
// Tells an explicitly set empty folder apart from an unset one: once set, MediumFolder never falls
// back to the program's folder.
bool g_mediumSet = false;

// Allows only kNone; any other refusal is logged, with "Remove" as the context when none is given.
bool Refuse(const char* path, const char* context, RemovalRefusal refusal) {
    if (refusal == RemovalRefusal::kNone) return true;
    LogWrite("%s: %s is not removed (%s)", context ? context : "Remove", path ? path : "", RefusalText(refusal));
    return false;
}

}  // namespace

const std::vector<std::string>& SystemProtectedFolders() {
    // Built on the first call only; later changes to the environment or profiles are not seen.
    static const std::vector<std::string> folders = CollectProtectedFolders();
    return folders;
}

const std::vector<std::string>& SystemFolders() {
    static const std::vector<std::string> folders = CollectSystemFolders();
    return folders;
}

void SetMediumFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(g_mediumLock);
    g_medium = path::WithoutTrailingBackslash(folder);
    g_mediumSet = true;
}

std::string MediumFolder() {
    {
        std::lock_guard<std::mutex> guard(g_mediumLock);
        if (g_mediumSet) return g_medium;
    }
    // The fallback is worked out on each call, not stored.
    std::string program = RunningProgramPath();
    return program.empty() ? std::string() : path::FolderOf(program);
}

namespace {

bool MayRemove(const char* path, const char* context, const std::vector<std::string>& systemFolders) {
    if (path == nullptr || *path == '\0') return Refuse(path, context, RemovalRefusal::kEmpty);
    std::string candidate(path);
    // The candidate is checked against the protected list, the medium folder and whichever system
    // folders the caller passed.
    RemovalRefusal refusal = CheckTreeRemoval(candidate, SystemProtectedFolders(), MediumFolder(), systemFolders);
    // A short (8.3) form must not slip past: check the long form too when it exists.
    if (refusal == RemovalRefusal::kNone && candidate.find('~') != std::string::npos) {
        // Looked up only when a '~' appears, so ordinary paths cost no extra file system call.
        std::string longForm = LongForm(candidate);
        if (longForm != candidate)
            refusal = CheckTreeRemoval(longForm, SystemProtectedFolders(), MediumFolder(), systemFolders);
    }
    return Refuse(path, context, refusal);
}

}  // namespace

bool MayRemoveTree(const char* path, const char* context) { return MayRemove(path, context, SystemFolders()); }

bool MayRemoveEmptyFolder(const char* path, const char* context) { return MayRemove(path, context, {}); }

bool MayActOnRecordedPath(const char* path, const char* context) {
    // A null path is checked as an empty string and logged as empty.
    return Refuse(path, context, CheckRecordedPath(path ? path : ""));
}

}  // namespace setup
