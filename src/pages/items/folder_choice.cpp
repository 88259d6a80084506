/*
 * Reads the folder browse dialog's texts from the configure set and judges a folder chosen in the
 * picker, in a fixed order: fixed drive, free space on its drive root, existence, then creation
 * after the user's Yes. A wrong drive or too little space is logged and returned as Refused. A No,
 * a rejected length or a failed creation ends as Stay, so the picker stays open. The user is
 * reached only through the FOLDER_CHOICE_UI callbacks, and each one may be empty.
 */
#include "pages/items/folder_choice.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/win32_result.h"
#include "environment/global.h"
#include "fileops/folder_creation.h"
#include "network/system_requirement.h"
#include "pages/items/destination_text.h"

#include <windows.h>

namespace setup::items {

namespace {

// Without a configured text the user still has to be asked or told something: a box without
// text cannot be shown.
constexpr const char* kDefaultPathNotFound = "The folder \"%s\" does not exist. Do you want to create it?";
constexpr const char* kDefaultCannotCreate = "The folder \"%s\" cannot be created.";

// Only the first "%s" is replaced and the format never reaches printf, so other % sequences stay
// literal: "Create %s? (%s)" with C:\App gives "Create C:\App? (%s)". A format without "%s" comes
// back unchanged.
std::string ReplaceFirstPercentS(const std::string& format, const std::string& value) {
    std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // True only for an existing directory; a file of that name or a failed attribute query gives
    // false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OnFixedDrive(const std::string& text) {
    std::string root = LocalDriveRootOf(text);
    // An empty root counts as not fixed, and GetDriveTypeA is not asked about it.
    return !root.empty() && GetDriveTypeA(root.c_str()) == DRIVE_FIXED;
}

}  // namespace

FOLDER_BROWSE_TEXTS ReadFolderBrowseTexts(CGlobal& global, const std::string& section) {
    FOLDER_BROWSE_TEXTS texts;
    // An empty section name falls back to BROWSE_DIRECTORY.
    const std::string name = section.empty() ? kDefaultBrowseSection : section;
    CProfileSet& configure = global.ConfigureSet();
    configure.GetString(name.c_str(), "DLG_TITLE", texts.title);
    // The title is cut to the length WholeCharacterLength gives within MAX_PATH - 1 bytes.
    texts.title.resize(text::WholeCharacterLength(texts.title, MAX_PATH - 1));
    configure.GetString(name.c_str(), "PATH_NOT_FOUND_MSG", texts.pathNotFound);
    configure.GetString(name.c_str(), "CAN_NOT_CREATE_DIR_MSG", texts.cannotCreate);
    return texts;
}

FolderVerdict CheckFolderChoice(CGlobal& global, const std::string& text, const FOLDER_BROWSE_TEXTS& texts,
                                const FOLDER_CHOICE_UI& ui) {
    if (!OnFixedDrive(text)) {
        LogWrite("Destination refused, not a folder on a fixed drive : %s", text.c_str());
        return FolderVerdict::Refused;
    }
    // A shortage is reported through noFreeSpace only when the UI supplied that callback.
    CSystemRequirement requirement(global, [&ui](const std::string& message, const std::string& caption) {
        if (ui.noFreeSpace) ui.noFreeSpace(message, caption);
    });
    // Space is checked on the drive root, because the folder itself may not exist yet.
    if (!requirement.CheckFolderSpace(LocalDriveRootOf(text), true)) {
        LogWrite("Destination refused, not enough free space : %s", text.c_str());
        return FolderVerdict::Refused;
    }
    // An existing folder is confirmed without asking anything.
    if (FolderExists(text)) return FolderVerdict::Confirmed;

    const std::string question =
        ReplaceFirstPercentS(texts.pathNotFound.empty() ? kDefaultPathNotFound : texts.pathNotFound, text);
    // A missing askCreate counts as No.
    if (!ui.askCreate || !ui.askCreate(question)) return FolderVerdict::Stay;
    // When CreatableFolderLength rejects the text, nothing is created and only its length is
    // logged.
    if (CreatableFolderLength(text)) {
        unsigned long error = CreateFolderTree(text, global.InstallingHistoryRoot());
        // Creation counts only when the call succeeded and the folder really exists afterwards.
        if (Succeeded(error) && FolderExists(text)) return FolderVerdict::Confirmed;
        LogWriteError(error, "Create Destination Directory fail : %s", text.c_str());
    } else {
        LogWrite("Destination not created, %u characters : %s", static_cast<unsigned>(text.size()), text.c_str());
    }
    // Both failure paths end here: the user is told, when a callback exists, and the picker stays
    // open.
    if (ui.cannotCreate)
        ui.cannotCreate(
            ReplaceFirstPercentS(texts.cannotCreate.empty() ? kDefaultCannotCreate : texts.cannotCreate, text));
    return FolderVerdict::Stay;
}

}  // namespace setup::items
