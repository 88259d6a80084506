#pragma once
// A dialog description: the section of the configure file that says what a window of the
// wizard looks like (caption, background picture, rectangle, position, objects). Values are
// looked up in the page's section, then in the section its BASE_ON names, then (for the look
// of the window) in DLG_COMMON. Platform-free.
#include "profile/profile.h"

#include <string>
#include <string_view>
#include <vector>

class CProfileSet;

namespace setup::wizard {

inline constexpr const char* kCommonSection = "DLG_COMMON";

enum class PositionType { Centred, Free, FullScreen };

// "FREE" and "FULL_SCREEN" in any letter case (blanks around ignored); anything else centres.
PositionType PositionTypeFromText(std::string_view text);

struct DIALOG_DESCRIPTION {
    std::string section;          // the page's own section
    std::string baseOn;           // BASE_ON, empty when none
    bool sectionFound = false;    // the page's section exists
    std::string caption;          // CAPTION, else the program name
    std::string backBitmap;       // BACK_BMP, empty: no picture
    bool stretchBackBitmap = false;
    PROFILE_RECT rect{};          // DLG_RECT; all zero when none was usable
    bool ownRect = false;         // DLG_RECT came from the page or its base, not DLG_COMMON
    PositionType positionType = PositionType::Centred;
    bool blockCancel = false;     // BLOCK_CANCEL of the page's own section
    bool objectCountFound = false;
    std::vector<std::string> objects;  // the OBJ_%d section names, in number order
    unsigned long itemType = 0;        // ITEM_TYPE as a number (item_type.h)
};

// Reads `section` of the configure set. False when the description has no NUM_OF_OBJ (it then
// has no objects); everything else falls back to its default. Each fault of the
// configuration (a missing section, a rectangle that is no rectangle, an object count that
// is no count or names more objects than are listed) adds one line to `problems`, which
// the caller logs.
bool ReadDialogDescription(const CProfileSet& configure, const std::string& section,
                           const std::string& programName, DIALOG_DESCRIPTION& description,
                           std::vector<std::string>& problems);

// The value of `key` in the page section, else in its base section; false when neither has it.
bool GetPageOrBaseString(const CProfileSet& configure, const DIALOG_DESCRIPTION& description, const char* key,
                         std::string& value);

}  // namespace setup::wizard
