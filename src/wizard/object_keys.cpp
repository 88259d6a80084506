/*
 * Recognises the keys of an object section and checks the shape of values. FindObjectKey trims
 * spaces, tabs and quotes from a raw key and looks it up in kKeys without regard to case. A key
 * ending in ".64" counts only when system64 is set and only for the five CMD_PARAMn fields;
 * otherwise it yields a default OBJECT_KEY. IsNumberTuple checks comma-separated decimal or hex
 * numbers, and NeedsExistingFile tells which command types name a file.
 */
#include "wizard/object_keys.h"

#include "common/ansi_text.h"

#include <array>

namespace setup::wizard {
namespace {

struct KEY_NAME {
    const char* key;
    ObjectField field;
};

// Searched in order by FieldOf; a key not listed maps to ObjectField::None.
constexpr std::array<KEY_NAME, 29> kKeys{{
    {"POSITION", ObjectField::Position},
    {"SIZE", ObjectField::Size},
    {"NAME", ObjectField::Name},
    {"ENABLE", ObjectField::Enable},
    {"SHOW", ObjectField::Show},
    {"FONT", ObjectField::Font},
    {"COLOR", ObjectField::Color},
    {"HI_COLOR", ObjectField::HiColor},
    {"DIS_COLOR", ObjectField::DisColor},
    {"TRANS_COLOR", ObjectField::TransColor},
    {"BACK_COLOR", ObjectField::BackColor},
    {"TOOLTIP", ObjectField::Tooltip},
    {"CMD_TYPE", ObjectField::CmdType},
    {"CMD_PARAM1", ObjectField::CmdParam1},
    {"CMD_PARAM2", ObjectField::CmdParam2},
    {"CMD_PARAM3", ObjectField::CmdParam3},
    {"CMD_PARAM4", ObjectField::CmdParam4},
    {"CMD_PARAM5", ObjectField::CmdParam5},
    {"USE_BITMAP_ICON", ObjectField::UseBitmapIcon},
    {"ON_BITMAP", ObjectField::OnBitmap},
    {"OFF_BITMAP", ObjectField::OffBitmap},
    {"CLICKED_BITMAP", ObjectField::ClickedBitmap},
    {"SCRIPT", ObjectField::Script},
    {"UNSUPPORTED_OS", ObjectField::UnsupportedOs},
    {"DATA_SECTION", ObjectField::DataSection},
    {"DEFAULT_BUTTON", ObjectField::DefaultButton},
    {"TEXT_FILE", ObjectField::TextFile},
    {"TEXT_ALIGN_CENTER", ObjectField::TextAlignCenter},
    {"AVI_FILE", ObjectField::AviFile},
}};

// Command types whose parameter names a file that must exist, compared without regard to case.
constexpr std::array<const char*, 9> kFileCommands{{
    "CT_EXE_FILE_NOWAIT",
    "CT_EXE_FILE_ACTIVE",
    "CT_EXE_FILE_WAIT",
    "CT_EXE_AND_TERMINATE",
    "CT_RUNDLL",
    "CT_RUNDLL_AND_TERMINATE",
    "CT_OPEN_FILE_NOWAIT",
    "CT_OPEN_FILE_WAIT",
    "CT_OPEN_MANUAL",
}};

constexpr std::string_view k64Suffix = ".64";

// Quotes are trimmed like blanks, so "\"SIZE\" " yields SIZE.
bool IsKeyTrimChar(char c) { return c == ' ' || c == '\t' || c == '"'; }

ObjectField FieldOf(std::string_view key) {
    for (const KEY_NAME& entry : kKeys) {
        if (text::EqualsNoCase(key, entry.key)) return entry.field;
    }
    return ObjectField::None;
}

}  // namespace

std::string TrimObjectKey(std::string_view rawKey) {
    std::size_t first = 0;
    std::size_t last = rawKey.size();
    while (first < last && IsKeyTrimChar(rawKey[first])) ++first;
    while (last > first && IsKeyTrimChar(rawKey[last - 1])) --last;
    return std::string(rawKey.substr(first, last - first));
}

OBJECT_KEY FindObjectKey(std::string_view rawKey, bool system64) {
    const std::string key = TrimObjectKey(rawKey);
    const std::string_view view(key);
    // Example: "CMD_PARAM2.64" loses its suffix, maps to CmdParam2 and gives {CmdParam2, true};
    // "NAME.64" gives a default key; ".64" alone is not longer than the suffix, so it is looked up
    // whole.
    if (view.size() > k64Suffix.size() && view.substr(view.size() - k64Suffix.size()) == k64Suffix) {
        if (!system64) return {};
        const ObjectField field = FieldOf(view.substr(0, view.size() - k64Suffix.size()));
        if (CommandParamNumber(field) == 0) return {};
        return {field, true};
    }
    return {FieldOf(view), false};
}

int CommandParamNumber(ObjectField field) {
    switch (field) {
        case ObjectField::CmdParam1: return 1;
        case ObjectField::CmdParam2: return 2;
        case ObjectField::CmdParam3: return 3;
        case ObjectField::CmdParam4: return 4;
        case ObjectField::CmdParam5: return 5;
        default: return 0;
    }
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Blank text is no number. A hex form needs at least one digit after 0x, so "0x" alone fails the
// decimal check. A sign is allowed only on decimals, and a lone sign fails.
bool IsNumberText(std::string_view token) {
    std::size_t first = token.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    std::size_t last = token.find_last_not_of(" \t");
    token = token.substr(first, last - first + 1);
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        for (char c : token.substr(2))
            if (!IsHexDigit(c)) return false;
        return true;
    }
    if (token[0] == '+' || token[0] == '-') token.remove_prefix(1);
    if (token.empty()) return false;
    for (char c : token)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace

// Example: "10, 20" with count 2 is true; "10" with count 2 is false because the comma search ends
// early; in "1,2,3" with count 2 the values after the second are not examined, so it is true;
// count 0 is always true.
bool IsNumberTuple(std::string_view text, int count) {
    int found = 0;
    while (found < count) {
        const std::size_t comma = text.find(',');
        if (!IsNumberText(text.substr(0, comma))) return false;
        ++found;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return found == count;
}

bool NeedsExistingFile(std::string_view commandType) {
    for (const char* type : kFileCommands) {
        if (text::EqualsNoCase(commandType, type)) return true;
    }
    return false;
}

}  // namespace setup::wizard
