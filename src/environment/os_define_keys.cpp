/*
 * Builds the OS_DEFINE lookup keys from version facts, most specific first, and decides whether
 * right-to-left layout is supported.
 */
#include "environment/os_define_keys.h"

#include <cstdio>

namespace setup {

std::string PlatformKey(unsigned long platformId, unsigned long major, unsigned long minor) {
    char key[32];
    // Each field is masked to its width, so the key is "0X" plus eight hex digits; platform 2,
    // major 6, minor 1 gives "0X00020601".
    std::snprintf(key, sizeof(key), "0X%04lX%02lX%02lX", platformId & 0xFFFF, major & 0xFF, minor & 0xFF);
    return key;
}

namespace {

// The ".64" variants of a key (on 64-bit Windows only), in the order they are tried.
void Add64BitVariants(const OS_VERSION_FACTS& facts, const std::string& platformKey, std::vector<std::string>& keys) {
    // The order is ".64", then ".64.PRO" for a workstation. For any other product type it is
    // ".64.DOM" (domain controllers only) followed by ".64.SER". Nothing beyond ".64" is added
    // when the product type was not read.
    if (facts.is64BitSystem) {
        keys.push_back(platformKey + ".64");
        if (facts.extended) {
            if (facts.productType == 1) {
                keys.push_back(platformKey + ".64.PRO");
            } else {
                if (facts.productType == 2) keys.push_back(platformKey + ".64.DOM");
                keys.push_back(platformKey + ".64.SER");
            }
        }
    }
}

// Programs without a manifest saw 6.2 on every Windows since 8, so existing data files may
// name "Windows 8 and later" by that key only.
bool NewerThanWindows8(const OS_VERSION_FACTS& facts) {
    return facts.platformId == 2 && (facts.major > 6 || (facts.major == 6 && facts.minor > 2));
}

}  // namespace

std::vector<std::string> OsDefineKeys(const OS_VERSION_FACTS& facts) {
    std::vector<std::string> keys;
    if (!facts.available) return keys;
    std::string platformKey = PlatformKey(facts.platformId, facts.major, facts.minor);
    Add64BitVariants(facts, platformKey, keys);
    bool windows98 = facts.platformId == 1 && facts.major == 4 && facts.minor == 10;
    // On a 9x system at 4.10 that the registry marks as Me, the fixed key takes the place of the
    // platform key.
    keys.push_back(windows98 && facts.windowsMe ? "0X0001045A" : platformKey);
    // A 10.0 system tries its own keys, then the 6.2 keys with the same 64-bit variants, then the
    // NT fallbacks.
    if (NewerThanWindows8(facts)) {
        std::string windows8Key = PlatformKey(2, 6, 2);
        Add64BitVariants(facts, windows8Key, keys);
        keys.push_back(windows8Key);
    }
    // Family-wide fallbacks come last; a platform id other than 1 or 2 gets none.
    if (facts.platformId == 1) {
        keys.push_back("0X0001040A");
    } else if (facts.platformId == 2 && facts.major == 4) {
        keys.push_back("0X00020400");
    } else if (facts.platformId == 2) {
        keys.push_back("DEF_WIN2KS");
        keys.push_back("0X00020500");
    }
    return keys;
}

bool RightToLeftUnsupported(const OS_VERSION_FACTS& facts) {
    // Without version facts right-to-left counts as supported, so RIGHT_ALIGN is still read.
    if (!facts.available) return false;
    bool windows95 = facts.platformId == 1 && facts.major == 4 && facts.minor == 0;
    bool oldNt = facts.platformId == 2 && facts.major <= 4;
    return windows95 || oldNt;
}

}  // namespace setup
