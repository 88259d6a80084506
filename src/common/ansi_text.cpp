/*
 * Keeps one lead-byte table for the ANSI code page and walks 8-bit text with it, so that folding,
 * comparing, hashing, searching and cutting treat a lead byte and the byte after it as one
 * character. The table is filled from the system on first use through call_once. SetLeadByteRanges
 * and UseCodePage replace it, and only after that detection has run.
 */
#include "common/ansi_text.h"

#include <array>
#include <mutex>

namespace setup::text {

// Provided by the platform file of each build (ansi_codepage_win.cpp / _native.cpp).
void DetectSystemLeadBytes(std::array<bool, 256>& table);

namespace {

// Filled once from the system, by whichever thread asks first; every other thread waits for
// it, so no reader sees the table half filled.
struct LeadByteState {
    std::array<bool, 256> table{};
    std::once_flag detected;
};

LeadByteState& State() {
    static LeadByteState state;
    return state;
}

LeadByteState& DetectedState() {
    LeadByteState& s = State();
    // call_once lets one thread run the detection while the others block until it has returned.
    std::call_once(s.detected, [&s] { DetectSystemLeadBytes(s.table); });
    return s;
}

const std::array<bool, 256>& Table() { return DetectedState().table; }

}  // namespace

bool IsLeadByte(unsigned char c) { return Table()[c]; }

void SetLeadByteRanges(const unsigned char* ranges) {
    // Detection first, so that it can never overwrite the ranges given here later.
    LeadByteState& s = DetectedState();
    // The given ranges replace the table rather than add to it.
    s.table.fill(false);
    // Stops at a null pointer or at a pair with a zero byte; e.g. the pair (0x81, 0x9F) marks 31
    // bytes. c is unsigned, so a last byte of 0xFF ends the loop instead of wrapping.
    for (const unsigned char* r = ranges; r && r[0] && r[1]; r += 2)
        for (unsigned c = r[0]; c <= r[1]; ++c) s.table[c] = true;
}

void UseCodePage(unsigned codePage) {
    static const unsigned char cp932[] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};
    static const unsigned char cp936[] = {0x81, 0xFE, 0, 0};
    static const unsigned char cp949[] = {0x81, 0xFE, 0, 0};
    static const unsigned char cp950[] = {0x81, 0xFE, 0, 0};
    static const unsigned char none[] = {0, 0};
    switch (codePage) {
    case 932: SetLeadByteRanges(cp932); break;
    case 936: SetLeadByteRanges(cp936); break;
    case 949: SetLeadByteRanges(cp949); break;
    case 950: SetLeadByteRanges(cp950); break;
    // Any other code page, 0 included, gets an empty table: every byte is then a character of its
    // own.
    default: SetLeadByteRanges(none); break;
    }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Equal sizes let b be walked on a's character boundaries.
    if (a.size() != b.size()) return false;
    const auto& lead = Table();
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        // A lead byte as the last byte has no trail, so it is compared below as a single byte.
        if (lead[ca] && i + 1 < a.size()) {
            // Both bytes of a double-byte character must match exactly.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        // FoldAscii changes only a to z, so "ab" equals "AB" while bytes outside that range must
        // match exactly.
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

std::string FoldCase(std::string_view s) {
    std::string out(s);
    UpperInPlace(out);
    return out;
}

std::size_t HashNoCase(std::string_view s) {
    // FNV-1a over the folded bytes.
    const auto& lead = Table();
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead and trail bytes enter unfolded, one after the other; every other byte is folded
        // first, so "ab" and "AB" give the same hash.
        if (lead[c] && i + 1 < s.size()) {
            h = (h ^ c) * 1099511628211ull;
            c = static_cast<unsigned char>(s[++i]);
        } else {
            c = static_cast<unsigned char>(FoldAscii(static_cast<char>(c)));
        }
        h = (h ^ c) * 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

void UpperInPlace(std::string& s) {
    const auto& lead = Table();
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The trail byte is skipped, so it is never taken for a lower-case letter.
        if (lead[static_cast<unsigned char>(s[i])] && i + 1 < s.size()) {
            ++i;
            continue;
        }
        s[i] = FoldAscii(s[i]);
    }
}

std::size_t Find(std::string_view hay, std::string_view needle, std::size_t from) {
    // An empty needle matches at `from` itself, or nowhere when `from` lies past the end.
    if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
    const auto& lead = Table();
    // Starts at 0 rather than at `from`, so the walk stays on character boundaries; positions
    // before `from` are only stepped over.
    for (std::size_t i = 0; i < hay.size(); ++i) {
        if (i >= from && hay.compare(i, needle.size(), needle) == 0) return i;
        // Skipping the trail byte means no match starts inside a double-byte character; e.g. in
        // code page 932 a backslash search skips a trail byte of 0x5C.
        if (lead[static_cast<unsigned char>(hay[i])] && i + 1 < hay.size()) ++i;
    }
    return std::string_view::npos;
}

std::size_t FindLast(std::string_view hay, std::string_view needle) {
    // An empty needle matches at the end.
    if (needle.empty()) return hay.size();
    const auto& lead = Table();
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < hay.size(); ++i) {
        // Overwritten on each boundary match, so the last one wins.
        if (hay.compare(i, needle.size(), needle) == 0) last = i;
        if (lead[static_cast<unsigned char>(hay[i])] && i + 1 < hay.size()) ++i;
    }
    return last;
}

std::size_t WholeCharacterLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    const auto& lead = Table();
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t step = lead[static_cast<unsigned char>(text[end])] ? 2 : 1;
        // E.g. two double-byte characters with limit 3: the first gives end 2, the second would
        // reach 4, so the result is 2.
        if (end + step > limit) break;
        end += step;
    }
    return end;
}

}  // namespace setup::text
