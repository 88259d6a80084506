#pragma once
// Windows path text in the ANSI code page, the one rule every folder uses. Double-byte aware:
// the trail byte of a double-byte character (0x5C in 表, 能, ソ under code page 932) is never
// taken for a backslash. No platform header: the text core builds natively too.
#include <string>
#include <string_view>

namespace setup::path {

// Byte offset of the last path separator ('\\' or '/') outside a double-byte character, or
// npos.
std::size_t LastSeparator(std::string_view path);
// Byte offset of the first separator at or after `from` outside a double-byte character, or
// npos. `from` must be on a character boundary.
std::size_t NextSeparator(std::string_view path, std::size_t from = 0);
// True when the last character (not a trail byte) is a backslash or slash.
bool EndsWithSeparator(std::string_view path);
// Without trailing separators: the form every folder is kept in, "\name" appended to it. A
// drive root becomes "C:" (give WithTrailingBackslash to the system), a share
// "\\server\share"; a path of separators only keeps its first one.
std::string WithoutTrailingBackslash(std::string_view path);
// With exactly one trailing backslash (empty stays empty).
std::string WithTrailingBackslash(std::string_view path);
// The part after the last separator.
std::string FileNameOf(std::string_view path);
// Up to (not including) the last separator; the path itself when it has none. The folder of
// "C:\file" is "C:" (no trailing backslash, like every folder); of "\\server\share\file" is
// "\\server\share".
std::string FolderOf(std::string_view path);
// folder + "\" + name, with one backslash between them whatever the folder ends with.
std::string Join(std::string_view folder, std::string_view name);

// Full path: "X:\..." (drive and root) or a UNC path "\\server\share...". Not: "X:rel"
// (drive-relative), "\rel" (root of the current drive), or anything relative.
bool IsFullPath(std::string_view path);
bool IsUncPath(std::string_view path);
// The root of a full path: "C:\" or "\\server\share\"; empty when not a full path.
std::string RootOf(std::string_view path);
// True when any piece between separators is "." or ".." (path climbing out of a folder).
bool HasDotPieces(std::string_view path);

}  // namespace setup::path
