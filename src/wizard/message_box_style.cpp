/*
 * Reads a MessageBox style word into an icon, a button set and the string keys that caption the
 * buttons, and cuts the message text to its shown limit on character boundaries.
 */
#include "wizard/message_box_style.h"

#include "common/ansi_text.h"

namespace setup::wizard {

namespace {

BoxIcon IconOf(unsigned long style) {
    switch (style & 0xF0) {
        case 0x10: return BoxIcon::Error;
        case 0x20: return BoxIcon::Question;
        case 0x30: return BoxIcon::Warning;
        default: return BoxIcon::Information;
    }
}

}  // namespace

BOX_STYLE DecodeBoxStyle(unsigned long style) {
    BOX_STYLE result;
    result.icon = IconOf(style);
    // Any low nibble other than 0, 4 and 6 (such as 1, 3 or 5) gives OK and Cancel with the
    // default keys.
    switch (style & 0x0F) {
        case 0: result.buttons = BoxButtons::Ok; break;
        case 4:
            result.buttons = BoxButtons::YesNo;
            result.firstKey = "BUTTON.YES";
            result.secondKey = "BUTTON.NO";
            break;
        case 6:
            result.buttons = BoxButtons::ResumeExit;
            result.firstKey = "BUTTON.RESUME";
            result.secondKey = "BUTTON.EXIT";
            break;
        default: result.buttons = BoxButtons::OkCancel; break;
    }
    return result;
}

std::string ShownBoxText(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t step = text::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // Example: with 258 bytes kept and a lead byte next, the pair would make 260, so the text
        // ends at 258. A lead byte that is the text's last byte is dropped.
        if (end + step > kMaxShownTextBytes || end + step > text.size()) break;
        end += step;
    }
    return text.substr(0, end);
}

}  // namespace setup::wizard
