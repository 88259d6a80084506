// Numbers and number tuples (sizes, points, colours, rectangles) in profile values.
#include "profile/profile.h"

#include "common/number_text.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Win32 codes: 13 for a value that is missing, 87 for bad arguments.
constexpr unsigned long kInvalidData = 13;
constexpr unsigned long kInvalidParameter = 87;

}  // namespace

unsigned long CProfile::StringToDword(const char* text) {
    // A null text gives 0; otherwise NumberFromText reads it as decimal, or as hexadecimal when
    // "0X" occurs.
    return text ? setup::text::NumberFromText(text) : 0;
}

unsigned long CProfile::GetDword(const char* section, const char* key, unsigned long* out) {
    if (!out) return kInvalidParameter;
    // The raw value is read without %NAME% expansion, so a number cannot come from the string
    // file.
    const char* raw = RawValue(section, key);
    if (!raw) return kInvalidData;
    *out = StringToDword(raw);
    return 0;
}

unsigned long CProfile::ReadNumbers(const char* section, const char* key, std::uint32_t* numbers, int wanted,
                                    int& found) {
    found = 0;
    if (!section || !*section || !key || !*key) return kInvalidParameter;
    const char* raw = RawValue(section, key);
    if (!raw) return kInvalidData;
    std::string_view rest = raw;
    // Splits on commas, skips empty tokens and stops once `wanted` numbers are read, so
    // "10,,20,30" with wanted 2 gives 10 and 20.
    while (!rest.empty() && found < wanted) {
        std::size_t comma = rest.find(',');
        std::string token(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (!token.empty()) numbers[found++] = static_cast<std::uint32_t>(StringToDword(token.c_str()));
    }
    return 0;
}

unsigned long CProfile::GetControl(const char* section, const char* key, PROFILE_SIZE* size) {
    if (!size) return kInvalidParameter;
    std::uint32_t n[2];
    int found = 0;
    if (unsigned long rc = ReadNumbers(section, key, n, 2, found)) return rc;
    // A missing key gives 13 from ReadNumbers, but fewer than two numbers gives 87.
    if (found < 2) return kInvalidParameter;
    size->cx = static_cast<std::int32_t>(n[0]);
    size->cy = static_cast<std::int32_t>(n[1]);
    return 0;
}

unsigned long CProfile::GetControl(const char* section, const char* key, PROFILE_POINT* point) {
    std::uint32_t n[2];
    int found = 0;
    // Unlike the size, the point gives 87 for every failure, a missing key included.
    if (!point || ReadNumbers(section, key, n, 2, found) != 0 || found < 2) return kInvalidParameter;
    point->x = static_cast<std::int32_t>(n[0]);
    point->y = static_cast<std::int32_t>(n[1]);
    return 0;
}

unsigned long CProfile::GetControl(const char* section, const char* key, unsigned long* color) {
    if (!color) return kInvalidParameter;
    std::uint32_t n[3];
    int found = 0;
    if (unsigned long rc = ReadNumbers(section, key, n, 3, found)) return rc;
    if (found < 3) return kInvalidParameter;
    *color = (n[0] % 256) + (n[1] % 256) * 256 + (n[2] % 256) * 65536;
    return 0;
}

unsigned long CProfile::GetControl(const char* section, const char* key, PROFILE_RECT* rect) {
    std::uint32_t n[4];
    int found = 0;
    // As with the point, every failure, a missing key included, gives 87, and so do fewer than
    // four numbers.
    if (!rect || ReadNumbers(section, key, n, 4, found) != 0 || found < 4) return kInvalidParameter;
    rect->left = static_cast<std::int32_t>(n[0]);
    rect->top = static_cast<std::int32_t>(n[1]);
    rect->right = static_cast<std::int32_t>(n[2]);
    rect->bottom = static_cast<std::int32_t>(n[3]);
    return 0;
}
