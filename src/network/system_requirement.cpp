/*
 * Applies the SYSTEM_REQUIREMENT section of the setup data. The constructor reads the section
 * once, and when the section is absent every check passes. CheckSystem tests free space, then the
 * unsupported OS list, then optionally USB, and stops at the first failure, showing that check's
 * configured message. Messages go to the sink when one was given, or to an ownerless system
 * message box.
 */
#include "network/system_requirement.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"

#include <windows.h>

#include <vector>

namespace {

constexpr const char* kSection = "SYSTEM_REQUIREMENT";

bool HasRequirementSection(const CProfileSet& data) {
    // Space for the section name listing handed to GetSectionNames.
    std::vector<char> names(64 * 1024);
    if (!data.GetSectionNames(names.data(), static_cast<unsigned long>(names.size()))) return false;
    // The search is a substring match on the upper-cased text up to its first NUL.
    std::string listing(names.data());
    setup::text::UpperInPlace(listing);
    return listing.find(kSection) != std::string::npos;
}

bool IsSeparator(char c) { return c == ' ' || c == ','; }

std::vector<std::string> SplitOsList(std::string list) {
    std::size_t first = 0;
    std::size_t last = list.size();
    auto trimmed = [](char c) { return c == ' ' || c == '"' || c == '\t'; };
    while (first < last && trimmed(list[first])) ++first;
    while (last > first && trimmed(list[last - 1])) --last;
    // Blanks, tabs and double quotes are trimmed at both ends before splitting. "\"WIN95, WINME\""
    // becomes {"WIN95","WINME"}.
    list = list.substr(first, last - first);
    setup::text::UpperInPlace(list);
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : list) {
        // Spaces and commas both separate names, and runs of them give no empty pieces.
        if (IsSeparator(c)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// The message text is a printf format with one "%s"; any other conversion in it would read
// arguments that are not there, so only the first "%s" is replaced and the rest kept as text.
std::string ReplaceFirstPercentS(const std::string& format, const std::string& value) {
    std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    // For "Need %s free" and "100MB", the result is "Need 100MB free".
    return format.substr(0, at) + value + format.substr(at + 2);
}

}  // namespace

CSystemRequirement::CSystemRequirement(const CGlobal& global, MessageSink sink)
    : global_(global), sink_(std::move(sink)) {
    const CProfileSet& data = global.DataSet();
    present_ = HasRequirementSection(data);
    if (!present_) return;
    std::string text;
    // Each value keeps its default when its key is missing.
    if (data.GetString(kSection, "FREE_SPACE", text)) freeSpaceMb_ = CProfile::StringToDword(text.c_str());
    data.GetString(kSection, "UNSUPPORTED_OS", unsupportedOs_);
    if (data.GetString(kSection, "MSG_NOT_SUPPORTED_OS", text)) msgNotSupportedOs_ = text;
    if (data.GetString(kSection, "MSG_NO_FREE_SPACE", text)) msgNoFreeSpace_ = text;
    if (data.GetString(kSection, "MSG_USB_NOT_AVAILABLE", text)) msgUsbNotAvailable_ = text;
}

void CSystemRequirement::Show(const std::string& text) {
    if (sink_) {
        // The sink replaces both the log line and the message box.
        sink_(text, global_.ProgramName());
        return;
    }
    // The system's box without owner: it comes before the wizard exists (start-up) or over it
    // (destination page); it is brought to the foreground so it never hides behind a window.
    LogWrite("Message : %s", text.c_str());
    MessageBoxA(nullptr, text.c_str(), global_.ProgramName().c_str(), MB_OK | MB_SETFOREGROUND);
}

std::string CSystemRequirement::NoFreeSpaceText() const {
    return ReplaceFirstPercentS(msgNoFreeSpace_, std::to_string(freeSpaceMb_) + "MB");
}

bool CSystemRequirement::CheckFreeSpace(const std::string& path) const {
    // No section, or a limit of 0, means no space check.
    if (!present_ || freeSpaceMb_ == 0) return true;
    unsigned long free = global_.Modules().GetDiskFreeSpaceKX(path.c_str());
    // A zero from the module passes the check, the same as enough space.
    return free == 0 || free >= freeSpaceMb_;
}

bool CSystemRequirement::CheckFolderSpace(const std::string& path, bool showMessage) {
    if (CheckFreeSpace(path)) return true;
    if (showMessage) Show(NoFreeSpaceText());
    return false;
}

bool CSystemRequirement::IsUnsupportedOs() const {
    std::string define = global_.OsDefineText();
    setup::text::UpperInPlace(define);
    // An empty OS define text never matches the list.
    if (define.empty()) return false;
    for (const std::string& piece : SplitOsList(unsupportedOs_))
        if (piece == define) return true;
    return false;
}

bool CSystemRequirement::UsbUnavailable() const {
    char ports[MAX_PATH] = {};
    unsigned long count = 0;
    global_.Modules().GetDevicePort(global_.Manufacturer().c_str(), global_.Model().c_str(),
                                    global_.VidPid().c_str(), ports, &count);
    // The module reports USB as unavailable by setting the count to all bits set.
    return count == static_cast<unsigned long>(-1);
}

bool CSystemRequirement::CheckSystem(bool checkUsb) {
    if (!present_) return true;
    // The empty path is passed to the module unchanged.
    if (!CheckFreeSpace({})) {
        Show(NoFreeSpaceText());
        return false;
    }
    if (IsUnsupportedOs()) {
        Show(msgNotSupportedOs_);
        return false;
    }
    if (checkUsb && UsbUnavailable()) {
        Show(msgUsbNotAvailable_);
        return false;
    }
    return true;
}
