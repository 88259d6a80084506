#pragma once
// The keys of an object section and the rules that do not need a window: which key names which
// field of the object record (any letter case; blanks, tabs and double quotes around the key
// are ignored), the ".64" parameter keys, and the command types whose first parameter is a
// file that must exist for the object to be valid. Platform-free.
#include <string>
#include <string_view>

namespace setup::wizard {

enum class ObjectField {
    None,  // not an object key: ignored
    Position,
    Size,
    Name,
    Enable,
    Show,
    Font,
    Color,
    HiColor,
    DisColor,
    TransColor,
    BackColor,
    Tooltip,
    CmdType,
    CmdParam1,
    CmdParam2,
    CmdParam3,
    CmdParam4,
    CmdParam5,
    UseBitmapIcon,
    OnBitmap,
    OffBitmap,
    ClickedBitmap,
    Script,
    UnsupportedOs,
    DataSection,
    DefaultButton,
    TextFile,
    TextAlignCenter,
    AviFile,
};

// How a key of a section line is read: the field, and for the ".64" form of a command
// parameter the note that it applies only on a 64-bit system.
struct OBJECT_KEY {
    ObjectField field = ObjectField::None;
    bool only64 = false;
};

// The key as written on the line (untrimmed). A ".64" key on a 32-bit system is None.
OBJECT_KEY FindObjectKey(std::string_view rawKey, bool system64);

// The key text of a line trimmed of blanks, tabs and double quotes (for reading its value).
std::string TrimObjectKey(std::string_view rawKey);

// 1..5 for CmdParam1..CmdParam5, else 0.
int CommandParamNumber(ObjectField field);

// CT_EXE_FILE_NOWAIT, CT_EXE_FILE_ACTIVE, CT_EXE_FILE_WAIT, CT_EXE_AND_TERMINATE, CT_RUNDLL,
// CT_RUNDLL_AND_TERMINATE, CT_OPEN_FILE_NOWAIT, CT_OPEN_FILE_WAIT, CT_OPEN_MANUAL (any case):
// an object with one of these is offered only when its first parameter names an existing file.
bool NeedsExistingFile(std::string_view commandType);

// True when `text` holds at least `count` comma-separated numbers (decimal with an optional
// sign, or hexadecimal with 0x), each possibly padded with blanks: the form of POSITION, SIZE
// and colours. Anything else there is garbage that would silently read as zeros.
bool IsNumberTuple(std::string_view text, int count);

}  // namespace setup::wizard
