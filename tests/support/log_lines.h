#pragma once
// A run's log read back as its messages, without the time stamps, and the usual questions
// asked of it.
#include "support/file_text.h"

#include <string>
#include <vector>

namespace test_support {

// "[HH.MM.SS]  message" lines as their messages; other lines as they stand.
inline std::vector<std::string> LogMessages(const std::string& logPath) {
    std::vector<std::string> lines;
    for (const std::string& line : CrLfLines(ReadBytes(logPath))) {
        const std::size_t close = line.find("]  ");
        lines.push_back(close != std::string::npos && !line.empty() && line[0] == '[' ? line.substr(close + 3) : line);
    }
    return lines;
}

inline bool AnyLineIs(const std::vector<std::string>& lines, const std::string& message) {
    for (const std::string& line : lines)
        if (line == message) return true;
    return false;
}

inline bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

inline int LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
}

}  // namespace test_support
