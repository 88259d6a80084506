#pragma once
// One table of paths for every path operation: double-byte characters whose trail byte is
// 0x5C (the backslash) before a separator, after one, at the end, doubled and inside a name,
// in the East Asian code pages. A test substitutes each character of a code page for "#".
//
// Code page 949 has no character whose trail byte is 0x5C; its rows use a lead byte followed
// by 0x5C (one character for the lead-byte walk, as for the system's CharNextA) and a Hangul
// syllable whose trail byte is the letter "A".
#include <string>

namespace test_support {

struct DbcsCharacter {
    unsigned codePage;
    const char* bytes;
    const char* name;  // for the trace
};

inline constexpr DbcsCharacter kTrail5CCharacters[] = {
    {932, "\x95\x5C", "cp932 hyo"},   {932, "\x94\x5C", "cp932 nou"},   {932, "\x83\x5C", "cp932 so"},
    {936, "\x81\x5C", "cp936 0x815C"}, {936, "\xD5\x5C", "cp936 cheng"}, {950, "\xB3\x5C", "cp950 xu"},
    {950, "\xA5\x5C", "cp950 gong"},  {949, "\x81\x5C", "cp949 lead+5C"}, {949, "\x81\x41", "cp949 gakk"},
};

// The expected results, written with "#" for the character and "C:\QM" for the root folder.
struct DbcsPathRow {
    const char* where;
    const char* path;
    const char* folder;    // FolderOf
    const char* fileName;  // FileNameOf
    const char* trimmed;   // WithoutTrailingBackslash, also the deepest folder a creation makes
};

inline constexpr DbcsPathRow kDbcsPathRows[] = {
    {"before a separator", "C:\\QM\\#\\sub", "C:\\QM\\#", "sub", "C:\\QM\\#\\sub"},
    {"at the end", "C:\\QM\\sub\\#", "C:\\QM\\sub", "#", "C:\\QM\\sub\\#"},
    {"before the final separator", "C:\\QM\\#\\", "C:\\QM\\#", "", "C:\\QM\\#"},
    {"before a doubled separator", "C:\\QM\\#\\\\sub", "C:\\QM\\#\\", "sub", "C:\\QM\\#\\\\sub"},
    {"after a separator", "C:\\QM\\#x\\y", "C:\\QM\\#x", "y", "C:\\QM\\#x\\y"},
    {"two in a row, final separators", "C:\\QM\\##\\\\", "C:\\QM\\##\\", "", "C:\\QM\\##"},
    {"inside a name", "C:\\QM\\a#b\\c#", "C:\\QM\\a#b", "c#", "C:\\QM\\a#b\\c#"},
};

// `pattern` with every "#" replaced by `character`.
inline std::string WithCharacter(const char* pattern, const char* character) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '#')
            out += character;
        else
            out += *p;
    }
    return out;
}

}  // namespace test_support
