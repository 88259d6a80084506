/*
 * Scans configured text for sign-delimited references and counts "%s" placeholders. FindReferences
 * pairs each sign with the next one and keeps the enclosed text when it has only the name
 * characters of that kind. CountPercentS counts the placeholders used by the format check.
 */
#include "text_references.h"

namespace setup_check {
namespace {

bool IsNameChar(char c, ReferenceKind kind) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') return true;
    if (kind == ReferenceKind::Message) return c == '.';
    if (kind == ReferenceKind::Macro) return c == '!';
    return false;
}

char SignOf(ReferenceKind kind) {
    switch (kind) {
        case ReferenceKind::String:
            return '%';
        case ReferenceKind::Message:
            return '@';
        case ReferenceKind::Macro:
            return '$';
    }
    return '%';
}

}  // namespace

std::vector<std::string> FindReferences(std::string_view text, ReferenceKind kind) {
    std::vector<std::string> found;
    const char sign = SignOf(kind);
    std::size_t at = text.find(sign);
    while (at != std::string_view::npos) {
        const std::size_t close = text.find(sign, at + 1);
        if (close == std::string_view::npos) break;
        std::string_view name = text.substr(at + 1, close - at - 1);
        bool isName = !name.empty();
        for (char c : name) isName = isName && IsNameChar(c, kind);
        // "%s" filled by printf-like code is no reference, nor is a lone "%%".
        if (isName && !(kind == ReferenceKind::String && name == "s")) {
            found.emplace_back(text.substr(at, close - at + 1));
            at = text.find(sign, close + 1);
        } else {
            // When the enclosed text is not a name, the closing sign becomes the next opening one.
            // In "50% of %PRODUCT%", the pair around " of " is rejected, and "%PRODUCT%" is then
            // found.
            at = close;
        }
    }
    return found;
}

int CountPercentS(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        // "%%" is skipped as a pair, so "100%%s" counts no placeholder.
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (text[i + 1] == 's') ++count;
    }
    return count;
}

}  // namespace setup_check
