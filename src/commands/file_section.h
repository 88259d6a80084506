#pragma once
// The text rules of copy and delete sections (CT_COPY_FILE, CT_DELETE_FILE). Platform-free.
#include <string>
#include <string_view>

namespace setup::commands {

enum class FileLineKind { kNone, kFile, kDirectory };

// One line of a copy section. Keys "FILE" and "DIRECTORY" match in full (any case); other
// lines give kNone. Options default to on; a piece reading as 0 (or text) turns it off.
// FILE: the third and fourth pieces both act on `record`. DIRECTORY: third `subdirectories`,
// fourth `record`. Source and destination are trimmed of blanks, tabs and double quotes.
struct COPY_LINE {
    FileLineKind kind = FileLineKind::kNone;
    std::string source;
    std::string destination;
    bool subdirectories = true;
    bool record = true;
};
COPY_LINE ParseCopyLine(std::string_view line);

// One line of a delete section: a key containing "FILE" deletes a file, else one containing
// "DIRECTORY" deletes a tree (upper-cased key searched for the words). The path is the value
// trimmed of blanks.
struct DELETE_LINE {
    FileLineKind kind = FileLineKind::kNone;
    std::string path;
};
DELETE_LINE ParseDeleteLine(std::string_view line);

}  // namespace setup::commands
