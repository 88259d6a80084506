/*
 * Name rules for the printer naming list's cells, kept free of window code. Every scan walks the
 * text byte by byte and steps over a double-byte character as a pair, so its trail byte is never
 * tested as a refused character. Case-blind equality (text::EqualsNoCase) drives both the
 * duplicate test over printer names and the share-name renaming, which appends a counter until the
 * name clashes with no earlier one.
 */
#include "controls/set_printer_rules.h"

#include "common/ansi_text.h"

#include <algorithm>

namespace setup::controls {

namespace {

// Both fields refuse ',' and '\'; a printer name also refuses '!', and a share name also refuses
// '/'.
bool Refused(char c, NameField field) {
    if (c == ',' || c == '\\') return true;
    return field == NameField::Printer ? c == '!' : c == '/';
}

bool Clashes(const std::string& name, const std::vector<std::string>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const std::string& other) { return text::EqualsNoCase(name, other); });
}

}  // namespace

std::size_t PrinterNameLimit(unsigned long osFamily) {
    return osFamily == kOsFamily9x ? kPrinterNameLimit9x : kPrinterNameLimit;
}

bool HasForbidden(std::string_view text, NameField field) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lead byte as the very last byte has no trail byte, so it is tested on its own like a
        // single-byte character.
        if (text::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (Refused(text[i], field)) return true;
    }
    return false;
}

bool RemoveForbidden(std::string& text, NameField field, std::size_t* caret) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t removedBeforeCaret = 0;
    bool removed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            kept.append(text, i, 2);
            ++i;
            continue;
        }
        if (Refused(text[i], field)) {
            removed = true;
            // Only bytes before the caret move it back. For "a,b" with the caret at 3, one comma
            // lies before it, so the caret becomes 2.
            if (caret && i < *caret) ++removedBeforeCaret;
            continue;
        }
        kept.push_back(text[i]);
    }
    if (!removed) return false;
    text = std::move(kept);
    // The inner min keeps the subtraction from wrapping, and the outer min keeps the caret within
    // the shortened text.
    if (caret) *caret = std::min(*caret - std::min(*caret, removedBeforeCaret), text.size());
    return true;
}

std::string TrimBlanksAndTabs(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of only blanks and tabs, or an empty one, gives an empty string.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string CutToLimit(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, text::WholeCharacterLength(text, limit)));
}

// Compares every pair. Fewer than two names never match.
bool HasSameNames(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (text::EqualsNoCase(names[i], names[j])) return true;
    return false;
}

std::string UniqueShareName(const std::string& name, const std::vector<std::string>& earlier) {
    if (!Clashes(name, earlier)) return name;
    // Room for one digit within the eight characters a share name has.
    const std::string base = name.size() >= kShareNameLimit ? CutToLimit(name, kShareNameLimit - 1) : name;
    // The first try is the whole name, so the search starts at "1". For "LASER" against an earlier
    // "laser" the result is "LASER1", or "LASER2" when "LASER1" is taken too. A 9-byte "PRINTER01"
    // is cut to "PRINTER", giving "PRINTER1".
    std::string candidate = name;
    for (int counter = 1; Clashes(candidate, earlier); ++counter) candidate = base + std::to_string(counter);
    return candidate;
}

}  // namespace setup::controls
