/*
 * Collects the OS version, bitness, key folders and system language into one SYSTEM_FACTS value.
 * The version is read first because the Windows folder depends on whether the extended version
 * fields are present. Each folder helper returns empty text when its call or registry read fails.
 */
#include "environment/system_facts.h"

#include "common/path_text.h"
#include "common/win32_result.h"
#include "environment/os_version.h"
#include "environment/windows_bitness.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

constexpr BYTE kServerProductType = 3;
constexpr WORD kTerminalSuite = 0x10;

std::string SystemDirectory() {
    char buffer[MAX_PATH] = {};
    // GetSystemDirectoryA returns the needed size when the buffer is too short, so a length of
    // MAX_PATH or more means no usable text, as does 0 for failure.
    UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

std::string RegistryText(const char* key, const char* name) {
    char buffer[MAX_PATH] = {};
    // A missing or unreadable registry value gives empty text.
    if (setup::Failed(CRegistry::GetValue(key, name, buffer, HKEY_LOCAL_MACHINE, sizeof(buffer)))) return {};
    return buffer;
}

// On a Terminal Server GetWindowsDirectory names the user's private folder, not the system's.
std::string WindowsDirectory(const OSVERSIONINFOEXA& info, bool extended, const std::string& systemDir) {
    bool terminalServer = extended && info.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                          info.wProductType == kServerProductType && (info.wSuiteMask & kTerminalSuite);
    if (terminalServer) {
        std::string root = RegistryText("Software\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot");
        // An empty SystemRoot falls back to what FolderOf gives for the system directory.
        return root.empty() ? setup::path::FolderOf(systemDir) : root;
    }
    char buffer[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

std::string TempDirectory() {
    char buffer[MAX_PATH + 1] = {};
    // GetTempPathA returns the length without the NUL, or the needed size when the buffer is
    // short; with MAX_PATH + 1 bytes, any length above MAX_PATH did not fit.
    DWORD length = GetTempPathA(sizeof(buffer), buffer);
    if (length == 0 || length > MAX_PATH) return {};
    // The returned path ends in a backslash, which is removed here.
    return setup::path::WithoutTrailingBackslash(std::string(buffer, length));
}

// The extended form first, the basic one when the system does not know it (before NT 4 SP6).
bool ReadVersionInfo(OSVERSIONINFOEXA& info, bool& extended, unsigned long& error) {
    ZeroMemory(&info, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
        extended = true;
        return true;
    }
    ZeroMemory(&info, sizeof(info));
    // The info is cleared again and marked with the basic size; the cast works because the
    // extended structure begins with the basic fields.
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
        extended = false;
        return true;
    }
    // error is written only when both calls fail.
    error = GetLastError();
    return false;
}

}  // namespace

SYSTEM_FACTS ReadSystemFacts() {
    SYSTEM_FACTS facts;
    OSVERSIONINFOEXA info;
    bool extended = false;
    facts.version.available = ReadVersionInfo(info, extended, facts.versionError);
    facts.is64BitSystem = setup::Is64BitWindows();
    if (facts.version.available) {
        facts.version.extended = extended;
        facts.version.platformId = info.dwPlatformId;
        facts.version.major = info.dwMajorVersion;
        facts.version.minor = info.dwMinorVersion;
        // wProductType exists only in the extended structure; with the basic form it reads 0.
        facts.version.productType = extended ? info.wProductType : 0;
        facts.version.is64BitSystem = facts.is64BitSystem;
        bool windows98 = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && info.dwMajorVersion == 4 &&
                         info.dwMinorVersion == 10;
        facts.version.windowsMe = windows98 && setup::IsWindowsMe();
    }
    facts.systemDir = SystemDirectory();
    // Terminal Server detection needs the extended fields, so it is off when the version could not
    // be read or only the basic form was.
    facts.windowsDir = WindowsDirectory(info, facts.version.available && extended, facts.systemDir);
    facts.infDir = facts.windowsDir + "\\Inf";
    facts.programFilesDir = RegistryText("Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    facts.tempDir = TempDirectory();
    facts.systemLanguageId = GetSystemDefaultLangID();
    return facts;
}
