#pragma once
// The destination folder picker's check of the user's choice when OK is pressed: a folder on
// the root of a fixed drive, with the configured free space there, that exists or that the
// user agrees to create (each created folder recorded for uninstall).
#include <functional>
#include <string>

class CGlobal;

namespace setup::items {

// The folder browse dialog's section (BROWSE_DLG, default "BROWSE_DIRECTORY").
struct FOLDER_BROWSE_TEXTS {
    std::string title;         // DLG_TITLE, at most 259 bytes
    std::string pathNotFound;  // PATH_NOT_FOUND_MSG, "%s" = the folder
    std::string cannotCreate;  // CAN_NOT_CREATE_DIR_MSG, "%s" = the folder
};
inline constexpr const char* kDefaultBrowseSection = "BROWSE_DIRECTORY";
FOLDER_BROWSE_TEXTS ReadFolderBrowseTexts(CGlobal& global, const std::string& section);

// How the check talks to the user (the picker shows real boxes; each returns when answered).
struct FOLDER_CHOICE_UI {
    std::function<bool(const std::string& question)> askCreate;     // true: Yes
    std::function<void(const std::string& message)> cannotCreate;
    std::function<void(const std::string& message, const std::string& caption)> noFreeSpace;
};

enum class FolderVerdict {
    Refused,    // not a fixed drive or not enough space: the edit is emptied
    Stay,       // the user said No, or the folder could not be created
    Confirmed,  // the folder exists (now)
};

// `text` is the cleaned edit text (CleanPickerText).
FolderVerdict CheckFolderChoice(CGlobal& global, const std::string& text, const FOLDER_BROWSE_TEXTS& texts,
                                const FOLDER_CHOICE_UI& ui);

}  // namespace setup::items
