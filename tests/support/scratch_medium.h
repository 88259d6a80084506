#pragma once
// Writing the files of a scratch installation medium: a file below the medium's folder, its
// folders created on the way.
#include "support/file_text.h"

#include <windows.h>

#include <string>

namespace test_support {

// Writes `text` to <medium>\<relative> (relative with backslashes), creating the folders
// between.
inline void WriteBelow(const std::string& medium, const std::string& relative, const std::string& text) {
    const std::string path = medium + "\\" + relative;
    for (std::size_t pos = medium.size() + 1; (pos = path.find('\\', pos)) != std::string::npos; ++pos)
        CreateDirectoryA(path.substr(0, pos).c_str(), nullptr);
    WriteBytes(path, text);
}

}  // namespace test_support
