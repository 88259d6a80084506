#pragma once
// Switches the lead-byte table to a code page for one scope and restores the table it found,
// also when an assertion leaves the test early.
#include "common/ansi_text.h"

#include <vector>

namespace test_support {

class CodePageScope {
public:
    explicit CodePageScope(unsigned codePage) {
        // The table as ranges: pairs of (first, last) lead bytes, ended by 0,0.
        for (unsigned c = 1; c < 256; ++c) {
            if (!setup::text::IsLeadByte(static_cast<unsigned char>(c))) continue;
            if (!saved_.empty() && saved_.back() == c - 1) {
                saved_.back() = static_cast<unsigned char>(c);
            } else {
                saved_.push_back(static_cast<unsigned char>(c));
                saved_.push_back(static_cast<unsigned char>(c));
            }
        }
        saved_.push_back(0);
        saved_.push_back(0);
        setup::text::UseCodePage(codePage);
    }
    ~CodePageScope() { setup::text::SetLeadByteRanges(saved_.data()); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    std::vector<unsigned char> saved_;
};

}  // namespace test_support
