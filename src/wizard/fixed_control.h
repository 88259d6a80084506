#pragma once
// Fixed controls: controls of a page's template whose look and command come from the
// configuration. The description key named after the control (FIXED_NEXT, NORMAL_DESC,
// FIXED_BTN_MODAL_OK, ...) names a section with POSITION, SIZE, NAME, ENABLE, BACK_COLOR and
// the command CMD_TYPE, CMD_PARAM1 to CMD_PARAM3. Platform-free.
#include "commands/cmd_info.h"
#include "profile/profile.h"

#include <string>
#include <vector>

class CProfileSet;

namespace setup::wizard {

struct DIALOG_DESCRIPTION;

inline constexpr const char* kFixedNext = "FIXED_NEXT";
inline constexpr const char* kNormalDesc = "NORMAL_DESC";
inline constexpr const char* kFixedModalNext = "FIXED_BTN_MODAL_NEXT";
inline constexpr const char* kFixedModalBack = "FIXED_BTN_MODAL_BACK";
inline constexpr const char* kFixedModalOk = "FIXED_BTN_MODAL_OK";
inline constexpr const char* kFixedModalCancel = "FIXED_BTN_MODAL_CANCEL";

struct FIXED_CONTROL {
    bool present = false;          // the key is in the page or its base: the control is shown
    std::string section;           // the key's value
    bool hasPosition = false;      // without POSITION the template's position stays
    PROFILE_POINT position{};
    bool hasSize = false;          // without SIZE the template's size stays
    PROFILE_SIZE size{};
    bool hasName = false;
    std::string name;
    bool enabled = true;           // ENABLE missing: enabled
    bool hasBackColor = false;
    unsigned long backColor = 0;   // r,g,b as a Windows colour value
    CMD_INFO command;              // empty without the section or its CMD_TYPE
    // POSITION, SIZE or BACK_COLOR lines that are not numbers ("KEY = value"), not used.
    std::vector<std::string> unreadable;
};

// The fixed control `key` of the description.
FIXED_CONTROL ReadFixedControl(const CProfileSet& configure, const DIALOG_DESCRIPTION& description, const char* key);

// How a page finishes the other way: the next command's type with its CMD_PARAM2 as the only
// parameter (configurations use it to skip pages); the next command itself when CMD_PARAM2
// is empty.
CMD_INFO AlternativeCommand(const CMD_INFO& next);

}  // namespace setup::wizard
