#include "common/number_text.h"

#include <cstddef>

namespace setup::text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return 0;
}

bool IsHexMark(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

std::uint32_t DecimalFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return negative ? 0u - value : value;
}

// Digits shift in from the right, so a 32-bit value keeps the last eight of them by itself.
// Blanks are held back until a digit follows: trailing ones never count.
class HexReader {
public:
    void Add(char c) {
        if (IsBlank(c)) {
            ++heldBlanks_;
            return;
        }
        for (; heldBlanks_ > 0; --heldBlanks_) value_ <<= 4;  // inner blanks are zero digits
        value_ = (value_ << 4) | DigitValue(c);
    }
    std::uint32_t Value() const { return value_; }

private:
    std::uint32_t value_ = 0;
    std::size_t heldBlanks_ = 0;
};

}  // namespace

std::uint32_t HexFromRight(std::string_view text) {
    HexReader reader;
    for (char c : text) reader.Add(c);
    return reader.Value();
}

std::uint32_t NumberFromText(std::string_view text) {
    bool hex = false;
    for (std::size_t i = 0; i < text.size() && !hex; ++i) hex = IsHexMark(text, i);
    if (!hex) return DecimalFromText(text);
    // Every "0X" of the text is dropped in one scan from the left.
    HexReader reader;
    for (std::size_t i = 0; i < text.size();) {
        if (IsHexMark(text, i)) {
            i += 2;
        } else {
            reader.Add(text[i++]);
        }
    }
    return reader.Value();
}

}  // namespace setup::text
