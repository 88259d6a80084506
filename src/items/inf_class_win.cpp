/*
 * Converts UTF-16 text to the ANSI code page with two WideCharToMultiByte calls, one to measure
 * and one to fill; any failure gives an empty string.
 */
#include "items/inf_class.h"

#include <windows.h>

#include <climits>

namespace setup::items {

std::string Utf16ToAnsi(const char16_t* text, std::size_t count) {
    if (count == 0) return {};
    // The API takes int lengths, so an oversized count returns empty.
    if (count > static_cast<std::size_t>(INT_MAX / 2)) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    int wideCount = static_cast<int>(count);
    int size = WideCharToMultiByte(CP_ACP, 0, wide, wideCount, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, wideCount, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace setup::items
