#include "items/inf_class.h"

namespace setup::items {

// Natively there is no ANSI code page: ASCII stays, everything else becomes '?'.
std::string Utf16ToAnsi(const char16_t* text, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) ++i;  // one '?' for a surrogate pair
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

}  // namespace setup::items
