#pragma once
// One control object of a page (button, link, text, picture, edit field, language list,
// animation, result list, destination field): its section of the configure file read into a
// record. A section may name a base section (BASE_ON) whose keys it takes first and then
// overrides; on a 64-bit system CMD_PARAMn.64 keys set the same parameter as CMD_PARAMn.
#include "commands/cmd_info.h"

#include <windows.h>

#include <string>

class CGlobal;
class CProfileSet;

namespace setup::wizard {

// A font section: LF_FACENAME, LF_HEIGHT, LF_WIDTH, LF_BOLD (weight 700), LF_ITALIC,
// LF_UNDERLINE; every other property of the logical font is zero.
struct OBJECT_FONT {
    std::string faceName;
    long height = 0;
    long width = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct OBJECT_DATA {
    std::string section;  // the object's own section (not its base)

    POINT position{};
    SIZE size{};
    bool sizeGiven = false;  // SIZE present with both components non-zero
    std::string name;
    // An object section without ENABLE or SHOW is enabled and shown.
    bool enabled = true;
    bool shown = true;

    std::string fontSection;  // FONT; empty: the control kind's default font
    OBJECT_FONT font;         // read from fontSection when given
    bool fontGiven = false;   // fontSection names an existing section

    bool ownTextColors = false;  // any of COLOR, HI_COLOR, DIS_COLOR given
    COLORREF color = 0;
    COLORREF hiColor = 0;
    COLORREF disColor = 0;
    bool transGiven = false;
    COLORREF transColor = 0;
    bool backGiven = false;
    COLORREF backColor = 0;

    std::string tooltip;
    CMD_INFO command;  // CMD_TYPE, CMD_PARAM1..5 (.64 on 64-bit systems)

    bool useBitmapIcon = false;
    std::string onBitmap;
    std::string offBitmap;
    std::string clickedBitmap;
    std::string script;         // SCRIPT: a link's description text
    std::string unsupportedOs;  // UNSUPPORTED_OS
    std::string dataSection;    // DATA_SECTION
    bool defaultButton = false;
    std::string textFile;       // TEXT_FILE as written (resolved when the control is made)
    bool textAlignCenter = false;
    std::string aviFile;        // AVI_FILE as written

    bool valid = false;  // the result of reading (below)
};

// How objects are read: the configure set, the system's bitness and the path rules.
struct OBJECT_SOURCE {
    const CProfileSet* profiles = nullptr;
    bool system64 = false;
    // A profile's file value as an existing path, or "" when the file does not exist.
    std::string (*resolveExisting)(const void* owner, const std::string& value) = nullptr;
    const void* owner = nullptr;
};

// The configure set, bitness and path rules of the running configuration.
OBJECT_SOURCE ObjectSourceOf(CGlobal& global);

// Reads `section` (and its BASE_ON chain; a chain that comes back to a section already read is
// logged and stops there) into `object`. True when the object is valid: the section exists and,
// for a file-launching CMD_TYPE, CMD_PARAM1 names an existing file.
bool ReadObject(OBJECT_DATA& object, const std::string& section, const OBJECT_SOURCE& source);

// The font section's keys; false (and `font` unchanged) when the section does not exist.
bool ReadObjectFont(OBJECT_FONT& font, const std::string& section, const CProfileSet& profiles);

}  // namespace setup::wizard
