#pragma once
// The message box's reading of a system MessageBox style word and its text limit.
// Platform-free.
#include <string>

namespace setup::wizard {

enum class BoxIcon { Information, Error, Question, Warning };
enum class BoxButtons { Ok, OkCancel, YesNo, ResumeExit };

struct BOX_STYLE {
    BoxIcon icon = BoxIcon::Information;
    BoxButtons buttons = BoxButtons::Ok;
    // Keys of section MESSAGES that caption the two buttons.
    const char* firstKey = "BUTTON.OK";
    const char* secondKey = "BUTTON.CANCEL";
};

// Only the low byte counts: icon bits 0xF0, button bits 0x0F.
BOX_STYLE DecodeBoxStyle(unsigned long style);

inline constexpr std::size_t kMaxShownTextBytes = 259;

// The text the box shows: at most 259 bytes, cut before a double-byte character that would
// not fit whole.
std::string ShownBoxText(const std::string& text);

}  // namespace setup::wizard
