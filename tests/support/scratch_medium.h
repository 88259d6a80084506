#pragma once
// Writing the files of a scratch installation medium or tree: a file below a folder, its
// folders created on the way.
#include "support/file_text.h"

#include <windows.h>

#include <string>

namespace test_support {

// Creates <root>\<relative> (relative with backslashes) and every folder between.
inline void MakeFoldersBelow(const std::string& root, const std::string& relative) {
    std::string path = root;
    for (std::size_t start = 0; start <= relative.size();) {
        std::size_t end = relative.find('\\', start);
        if (end == std::string::npos) end = relative.size();
        path += "\\" + relative.substr(start, end - start);
        CreateDirectoryA(path.c_str(), nullptr);
        start = end + 1;
    }
}

// Writes `text` to <medium>\<relative> (relative with backslashes), creating the folders
// between.
inline void WriteBelow(const std::string& medium, const std::string& relative, const std::string& text) {
    const std::size_t cut = relative.rfind('\\');
    if (cut != std::string::npos) MakeFoldersBelow(medium, relative.substr(0, cut));
    WriteBytes(medium + "\\" + relative, text);
}

}  // namespace test_support
