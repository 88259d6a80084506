/*
 * Splits and joins ANSI path text on backslashes and slashes while stepping over double-byte
 * characters. Every search for a separator walks the text from a character boundary. When it meets
 * a lead byte, it skips the byte after it, so that byte is never tested. The other helpers are
 * built on LastSeparator and ForEachSeparator.
 */
#include "common/path_text.h"

#include "common/ansi_text.h"

namespace setup::path {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Calls f(offset) for every separator byte that starts a character.
template <class F>
void ForEachSeparator(std::string_view path, F f) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        // A lead byte in the last position has no trail byte after it, so it is tested as a
        // character of its own.
        if (text::IsLeadByte(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (IsSeparator(path[i])) f(i);
    }
}

}  // namespace

std::size_t LastSeparator(std::string_view path) {
    std::size_t last = std::string_view::npos;
    ForEachSeparator(path, [&](std::size_t i) { last = i; });
    return last;
}

std::size_t NextSeparator(std::string_view path, std::size_t from) {
    for (std::size_t i = from; i < path.size(); ++i) {
        if (text::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (IsSeparator(path[i])) return i;
    }
    return std::string_view::npos;
}

bool EndsWithSeparator(std::string_view path) {
    // The check goes through LastSeparator rather than the last byte. A trail byte equal to a
    // backslash at the end therefore does not count.
    return !path.empty() && LastSeparator(path) == path.size() - 1;
}

bool IsUncPath(std::string_view path) {
    // A third separator, as in "\\\x", makes the text something other than a UNC path.
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

bool IsFullPath(std::string_view path) {
    if (IsUncPath(path)) return true;
    return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]) &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string RootOf(std::string_view path) {
    if (!IsFullPath(path)) return {};
    if (!IsUncPath(path)) return std::string(path.substr(0, 2)) + "\\";
    // "\\server\share\": the separator after the share name ends the root.
    int seen = 0;
    std::size_t end = path.size();
    // The offsets are taken in the text after the leading pair, hence the + 2. For
    // "\\srv\share\dir", the separators fall at 3 and 9, so end is 11 and the root is
    // "\\srv\share\". With no second separator, the whole path is the root.
    ForEachSeparator(path.substr(2), [&](std::size_t i) {
        if (++seen == 2 && end == path.size()) end = i + 2;
    });
    std::string root(path.substr(0, end));
    return root + "\\";
}

std::string WithoutTrailingBackslash(std::string_view path) {
    // At least one byte always stays. "C:\" becomes "C:", and "\\\" becomes "\".
    std::string out(path);
    while (out.size() > 1 && EndsWithSeparator(out)) out.pop_back();
    return out;
}

std::string WithTrailingBackslash(std::string_view path) {
    if (path.empty()) return {};
    std::string out = WithoutTrailingBackslash(path);
    // A single "\" still ends in a separator after stripping, so it gets no second one.
    if (!EndsWithSeparator(out)) out += '\\';
    return out;
}

std::string FileNameOf(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderOf(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(0, sep));
}

std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out = WithTrailingBackslash(folder);
    // Leading separators of the name are dropped. For example, Join("C:\", "\a") gives "C:\a".
    std::size_t skip = 0;
    while (skip < name.size() && IsSeparator(name[skip])) ++skip;
    out.append(name.substr(skip));
    return out;
}

bool HasDotPieces(std::string_view path) {
    std::size_t start = 0;
    bool found = false;
    // Runs at each separator and once more at the end of the text. For "a\..\b", it sees "a",
    // "..", and "b".
    auto piece = [&](std::size_t end) {
        std::string_view p = path.substr(start, end - start);
        if (p == "." || p == "..") found = true;
        start = end + 1;
    };
    ForEachSeparator(path, piece);
    piece(path.size());
    return found;
}

}  // namespace setup::path
