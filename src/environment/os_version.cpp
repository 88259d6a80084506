/*
 * Reads the running system's version facts and hands them to MapOsCode for the OS code and family.
 * It also checks the registry's VersionNumber to tell Windows Me apart.
 */
#include "environment/os_version.h"

#include "common/win32_result.h"
#include "environment/os_code.h"
#include "environment/windows_bitness.h"
#include "profile/registry.h"

#include <windows.h>

#include <cstring>

namespace setup {
namespace {

// The extended structure (156 bytes) first; systems before NT 4 SP6 only know the basic one.
bool ReadVersionFacts(OsVersionFacts& facts) {
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof(extended);
    bool haveExtended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)) != FALSE;
    // When the extended call fails, the structure is zeroed and asked again with the basic size;
    // the product type then counts as 0.
    if (!haveExtended) {
        std::memset(&extended, 0, sizeof(extended));
        extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) return false;
    }
    facts.platformId = extended.dwPlatformId;
    facts.major = extended.dwMajorVersion;
    facts.minor = extended.dwMinorVersion;
    // strnlen bounds the read in case the text fills the array without a terminator.
    facts.serviceText.assign(extended.szCSDVersion, strnlen(extended.szCSDVersion, sizeof(extended.szCSDVersion)));
    facts.productType = haveExtended ? extended.wProductType : 0;
    facts.wow64 = Is64BitWindows();
    return true;
}

}  // namespace

// Either pointer may be null. On failure neither is written.
bool GetOsCode(unsigned long* osCode, unsigned long* osFamily) {
    OsVersionFacts facts;
    OsCode result;
    if (!ReadVersionFacts(facts) || !MapOsCode(facts, result)) return false;
    if (osCode != nullptr) *osCode = result.code;
    if (osFamily != nullptr) *osFamily = result.family;
    return true;
}

// A missing or unreadable VersionNumber counts as not Me.
bool IsWindowsMe() {
    char version[260] = {};
    if (Failed(CRegistry::GetValue("Software\\Microsoft\\Windows\\CurrentVersion", "VersionNumber", version,
                                   HKEY_LOCAL_MACHINE, sizeof(version)))) {
        return false;
    }
    return std::strstr(version, "4.90.") != nullptr;
}

}  // namespace setup
