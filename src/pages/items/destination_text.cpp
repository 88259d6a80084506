#include "pages/items/destination_text.h"

#include "common/path_text.h"

namespace setup::items {

namespace {

// Blanks, quotes and tabs are single bytes below every trail byte, so trimming bytes from
// the ends never splits a double-byte character.
bool IsTrimmed(char c) { return c == ' ' || c == '"' || c == '\t'; }

}  // namespace

std::string PickerStartFolder(std::string_view destination) {
    std::string folder(destination);
    if (!folder.empty() && folder.back() == ':') folder += '\\';
    return folder;
}

std::string CleanPickerText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    std::string cleaned(text.substr(first, last - first));
    if (cleaned.size() == 2 && cleaned[1] == ':') cleaned += '\\';
    return cleaned;
}

std::string LocalDriveRootOf(std::string_view text) {
    if (!setup::path::IsFullPath(text) || setup::path::IsUncPath(text)) return {};
    std::string root = setup::path::RootOf(text);
    if (root.size() != 3 || root[1] != ':') return {};
    root[2] = '\\';
    return root;
}

bool CreatableFolderLength(std::string_view text) {
    return text.size() >= kMinCreatableFolder && text.size() <= kMaxCreatableFolder;
}

}  // namespace setup::items
