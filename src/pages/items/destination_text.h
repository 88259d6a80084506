#pragma once
// Text rules of the destination folder picker: the start folder, the cleaning of what the user
// typed, the drive root a choice must lie on, and the length limit for creating a folder.
// Platform-free.
#include <string>
#include <string_view>

namespace setup::items {

// Longest new folder the picker creates (bytes); shorter than 3 is no folder either.
inline constexpr std::size_t kMinCreatableFolder = 3;
inline constexpr std::size_t kMaxCreatableFolder = 150;

// The destination as the picker's start folder: a bare drive ("C:") gets its backslash.
std::string PickerStartFolder(std::string_view destination);

// Blanks, double quotes and tabs trimmed from both ends; a bare drive ("D:") becomes its root.
std::string CleanPickerText(std::string_view text);

// The root "X:\" of a full local path; empty for anything else (relative, drive-relative,
// "\folder" on the current drive, UNC), which the picker refuses.
std::string LocalDriveRootOf(std::string_view text);

bool CreatableFolderLength(std::string_view text);

}  // namespace setup::items
