/*
 * Checks text against the lead, trail and standalone high-byte ranges of the four double-byte code
 * pages, using fixed tables rather than the host's code page support. CodePageOfLanguage chooses
 * the code page from a language id. FindInvalidBytes then walks the text, pairing each lead byte
 * with the byte after it and counting lines for the report.
 */
#include "code_page_bytes.h"

namespace setup_check {
namespace {

// Both bounds are inclusive.
bool In(unsigned char c, unsigned char first, unsigned char last) {
    return c >= first && c <= last;
}

bool IsLead(unsigned codePage, unsigned char c) {
    switch (codePage) {
        case 932:
            return In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC);
        case 936:
        case 949:
        case 950:
            return In(c, 0x81, 0xFE);
        default:
            return false;
    }
}

bool IsTrail(unsigned codePage, unsigned char c) {
    switch (codePage) {
        case 932:
            return In(c, 0x40, 0x7E) || In(c, 0x80, 0xFC);
        case 936:
            return In(c, 0x40, 0x7E) || In(c, 0x80, 0xFE);
        case 949:
            return In(c, 0x41, 0x5A) || In(c, 0x61, 0x7A) || In(c, 0x81, 0xFE);
        case 950:
            return In(c, 0x40, 0x7E) || In(c, 0xA1, 0xFE);
        default:
            return false;
    }
}

// A byte of 0x80 and above that stands for a character alone.
bool IsSingleHigh(unsigned codePage, unsigned char c) {
    switch (codePage) {
        case 932:
            return In(c, 0xA1, 0xDF);  // half-width katakana
        case 936:
            return c == 0x80;  // the euro sign
        default:
            return false;
    }
}

}  // namespace

unsigned CodePageOfLanguage(unsigned short languageId) {
    // The low 10 bits hold the primary language and the high 6 bits the sublanguage: 0x0411 gives
    // primary 0x11 and code page 932; 0x0804 gives primary 0x04, sub 2 and code page 936; 0x0404
    // (sub 1) gives 950.
    const unsigned primary = languageId & 0x3FF;
    const unsigned sub = languageId >> 10;
    switch (primary) {
        case 0x11:
            return 932;
        case 0x12:
            return 949;
        case 0x04:
            return (sub == 1 || sub == 3 || sub == 5) ? 950 : 936;
        default:
            return 0;
    }
}

bool IsDoubleByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool FindInvalidBytes(std::string_view text, unsigned codePage, BAD_BYTES& bad) {
    // Single-byte code pages accept every byte, and bad is left untouched.
    if (!IsDoubleByteCodePage(codePage)) return true;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Newlines are counted before a byte is classed; no trail range includes 0x0A, so a trail
        // byte skipped below never hides one.
        if (c == '\n') ++line;
        // 0x80 passes alone only in 936; in 932 it is neither a single byte nor a lead byte and is
        // reported.
        if (c < 0x80 || IsSingleHigh(codePage, c)) continue;
        // A lead byte that is the last byte of the text has no trail and is reported. In 932, 0x82
        // 0xA0 passes as one character, while 0x82 0x20 fails at the 0x82.
        if (IsLead(codePage, c) && i + 1 < text.size() && IsTrail(codePage, static_cast<unsigned char>(text[i + 1]))) {
            ++i;
            continue;
        }
        bad.offset = i;
        bad.line = line;
        return false;
    }
    return true;
}

}  // namespace setup_check
