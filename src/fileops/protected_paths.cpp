/*
 * Decides whether a recorded path may be used and whether removing a whole folder tree is allowed.
 * Paths are split into pieces, case-folded and trimmed of trailing dots and spaces. Comparing
 * pieces, rather than raw strings, means different spellings of one folder match.
 * CheckRecordedPath rejects malformed paths. CheckTreeRemoval builds on it, refusing drive roots,
 * any ancestor of a protected folder and anything overlapping the installation medium. Its second
 * overload also refuses anything inside a system folder. RefusalText turns each verdict into text
 * for a log.
 */
#include "fileops/protected_paths.h"

#include "common/ansi_text.h"
#include "common/path_text.h"

namespace setup {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The pieces between separators, double-byte aware; empty pieces (doubled separators) dropped.
std::vector<std::string_view> Pieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    auto cut = [&](std::size_t end) {
        if (end > start) pieces.push_back(path.substr(start, end - start));
        start = end + 1;
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The trail byte of a double-byte character is skipped, so a trail byte equal to a
        // backslash never splits a name.
        if (text::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (IsSeparator(path[i])) {
            cut(i);
        }
    }
    cut(path.size());
    return pieces;
}

// Windows drops trailing dots and spaces from a name ("Windows." is "Windows"), so they must
// not make a protected folder look like another one.
std::string_view WithoutTrailingDotsAndSpaces(std::string_view piece) {
    while (!piece.empty() && (piece.back() == '.' || piece.back() == ' ')) piece.remove_suffix(1);
    return piece;
}

// "\\?\" and "\\.\" paths bypass the system's name rules; nothing recorded needs them.
bool IsDevicePath(std::string_view path) {
    return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '?' || path[2] == '.') &&
           IsSeparator(path[3]);
}

// The path as comparable pieces: the root ("C:" or "\\server" and "share") first, each piece
// case-folded and without trailing dots and spaces.
struct Normalised {
    std::vector<std::string> pieces;
    std::size_t rootPieces = 0;
};

// For "\\server\share\x" the pieces are "server", "share", "x", and rootPieces is 2; for "C:\x"
// they are "c:", "x", and rootPieces is 1.
Normalised Normalise(std::string_view path) {
    Normalised out;
    out.rootPieces = path::IsUncPath(path) ? 2 : 1;
    for (std::string_view piece : Pieces(path)) out.pieces.push_back(text::FoldCase(WithoutTrailingDotsAndSpaces(piece)));
    return out;
}

// True when `a` is `b` or one of its ancestors.
bool IsSameOrAncestor(const Normalised& a, const Normalised& b) {
    if (a.pieces.size() > b.pieces.size()) return false;
    for (std::size_t i = 0; i < a.pieces.size(); ++i)
        if (a.pieces[i] != b.pieces[i]) return false;
    return true;
}

// A piece such as "..." or "  " trims to nothing, so it could name its parent folder and is
// refused.
bool HasOnlyDotsAndSpacesPiece(std::string_view path) {
    for (std::string_view piece : Pieces(path))
        if (WithoutTrailingDotsAndSpaces(piece).empty()) return true;
    return false;
}

}  // namespace

const char* RefusalText(RemovalRefusal refusal) {
    switch (refusal) {
        case RemovalRefusal::kNone: return "allowed";
        case RemovalRefusal::kEmpty: return "empty path";
        case RemovalRefusal::kNotFullPath: return "not a full path";
        case RemovalRefusal::kDotPieces: return "path with . or .. pieces";
        case RemovalRefusal::kDriveRoot: return "drive root";
        case RemovalRefusal::kProtected: return "protected system folder";
        case RemovalRefusal::kInsideMedium: return "installation medium";
        case RemovalRefusal::kInsideSystem: return "inside a system folder";
    }
    // Reached only for a value outside the listed enumerators.
    return "refused";
}

RemovalRefusal CheckRecordedPath(std::string_view path) {
    if (path.empty()) return RemovalRefusal::kEmpty;
    if (IsDevicePath(path) || !path::IsFullPath(path)) return RemovalRefusal::kNotFullPath;
    if (path::HasDotPieces(path) || HasOnlyDotsAndSpacesPiece(path)) return RemovalRefusal::kDotPieces;
    return RemovalRefusal::kNone;
}

RemovalRefusal CheckTreeRemoval(std::string_view path, const std::vector<std::string>& protectedFolders,
                                std::string_view medium) {
    RemovalRefusal basic = CheckRecordedPath(path);
    if (basic != RemovalRefusal::kNone) return basic;
    Normalised candidate = Normalise(path);
    // "C:\" gives only the piece "c:", so it is a drive root; "\\server\share" gives two root
    // pieces and is refused the same way.
    if (candidate.pieces.size() <= candidate.rootPieces) return RemovalRefusal::kDriveRoot;
    // Refused when the candidate is a protected folder or one of its ancestors: removing
    // "C:\Program Files" with "C:\Program Files\Common" protected is refused. A protected entry
    // that fails CheckRecordedPath is ignored.
    for (const std::string& folder : protectedFolders) {
        if (CheckRecordedPath(folder) != RemovalRefusal::kNone) continue;
        if (IsSameOrAncestor(candidate, Normalise(folder))) return RemovalRefusal::kProtected;
    }
    if (!medium.empty() && CheckRecordedPath(medium) == RemovalRefusal::kNone) {
        Normalised mediumPieces = Normalise(medium);
        // Both directions are checked: the tree may neither contain the medium nor lie on it.
        if (IsSameOrAncestor(candidate, mediumPieces) || IsSameOrAncestor(mediumPieces, candidate))
            return RemovalRefusal::kInsideMedium;
    }
    return RemovalRefusal::kNone;
}

RemovalRefusal CheckTreeRemoval(std::string_view path, const std::vector<std::string>& protectedFolders,
                                std::string_view medium, const std::vector<std::string>& systemFolders) {
    RemovalRefusal refusal = CheckTreeRemoval(path, protectedFolders, medium);
    if (refusal != RemovalRefusal::kNone) return refusal;
    Normalised candidate = Normalise(path);
    for (const std::string& folder : systemFolders) {
        if (CheckRecordedPath(folder) != RemovalRefusal::kNone) continue;
        // The comparison runs the other way round from the protected check, refusing the system
        // folder itself and anything below it.
        if (IsSameOrAncestor(Normalise(folder), candidate)) return RemovalRefusal::kInsideSystem;
    }
    return RemovalRefusal::kNone;
}

}  // namespace setup
