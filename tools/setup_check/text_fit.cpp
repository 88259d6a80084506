/*
 * Estimates rendered text width from character counts to judge whether a text fits a control.
 * TextFitsBox splits the text at line breaks and measures each line with LineWidth, using widths
 * derived from the font height. It then compares the line count, or for non-wrapping controls each
 * line's width, with what the box can show.
 */
#include "text_fit.h"

#include "code_page_bytes.h"

#include <algorithm>
#include <cmath>

namespace setup_check {
namespace {

// Width of one line of text in pixels, walking characters from the start.
double LineWidth(std::string_view line, unsigned codePage, double average, double em) {
    double width = 0;
    const bool doubleByte = IsDoubleByteCodePage(codePage);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '&') continue;  // mnemonic marks are not drawn
        // In a double-byte code page, a lead byte takes the next byte with it and counts one em;
        // in code page 932, bytes 0xA1 to 0xDF stay single characters. A lead byte at the end of a
        // line counts as one average character.
        if (doubleByte && c >= 0x81 && c != 0xA0 && !(codePage == 932 && c >= 0xA1 && c <= 0xDF) &&
            i + 1 < line.size()) {
            width += em;
            ++i;
            continue;
        }
        width += average;
    }
    return width;
}

}  // namespace

bool TextFitsBox(std::string_view text, unsigned codePage, const TEXT_BOX& box, int& neededLines, int& shownLines,
                 int* widest) {
    // With fontHeight 13 and no bold, average is 4.94 px and em is 11.7 px. "Next" measures 19.76
    // px, so it takes one line of a wrapping box 40 px wide.
    const int lineHeight = std::max(1, box.fontHeight);
    // Narrow on purpose: a real average is wider, so a warning here is a real overflow.
    const double average = lineHeight * (box.bold ? 0.42 : 0.38);
    const double em = lineHeight * 0.9;
    shownLines = std::max(1, box.height / lineHeight);
    neededLines = 0;
    if (widest) *widest = 0;
    std::size_t at = 0;
    bool widthOverflow = false;
    // The condition at <= size makes an empty text one empty line, and a closing line break adds
    // one more empty line.
    while (at <= text.size()) {
        std::size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(at, stop - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const double width = LineWidth(line, codePage, average, em);
        if (widest) *widest = std::max(*widest, static_cast<int>(width));
        if (box.wraps) {
            neededLines += std::max(1, static_cast<int>(std::ceil(width / std::max(1, box.width))));
        } else {
            ++neededLines;
            // Non-wrapping lines get 5% slack: a box 18 px wide allows lines of up to 18.9 px.
            if (width > box.width * 1.05) widthOverflow = true;
        }
        at = stop + 1;
    }
    if (widthOverflow) return false;
    return neededLines <= shownLines;
}

}  // namespace setup_check
