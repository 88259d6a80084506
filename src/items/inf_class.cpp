/*
 * Finds the Class value of an INF file's [Version] section. AsAnsi first turns the bytes into ANSI
 * text, and the parser then walks it line by line. Each line is stripped of its ";" comment and
 * trimmed, and section headers switch whether Class lines count. ReadInfClass loads the file and
 * hands it to ParseInfClass, and DescribeInfClassResult turns the outcome into log text.
 */
#include "items/inf_class.h"

#include "common/ansi_text.h"
#include "profile/profile_file.h"

#include <cstring>
#include <string_view>

namespace setup::items {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The line without its ";" comment (a ";" inside double quotes is text).
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // A trail byte is skipped so that it is never read as a quote or ';'.
        if (setup::text::IsLeadByte(c) && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::string Unquote(std::string_view value) {
    // Quotes are stripped only when both ends have one, and then the inside is trimmed: "\" Net
    // \"" gives "Net".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(Trim(value));
}

// The text as ANSI: UTF-16 with a mark (either byte order) converted, a UTF-8 mark dropped.
std::string AsAnsi(const char* bytes, std::size_t length) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (length >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
        bool bigEndian = b(0) == 0xFE;
        std::u16string wide;
        wide.reserve((length - 2) / 2);
        // An odd last byte is dropped: 7 bytes with a mark give two characters.
        for (std::size_t i = 2; i + 1 < length; i += 2)
            wide.push_back(static_cast<char16_t>(bigEndian ? (b(i) << 8 | b(i + 1)) : (b(i + 1) << 8 | b(i))));
        return Utf16ToAnsi(wide.data(), wide.size());
    }
    // UTF-16 without a mark, as some tools write it: "[" followed by a zero byte.
    if (length >= 4 && length % 2 == 0 && b(1) == 0 && b(3) == 0 && b(0) != 0) {
        std::u16string wide;
        for (std::size_t i = 0; i + 1 < length; i += 2) wide.push_back(static_cast<char16_t>(b(i + 1) << 8 | b(i)));
        return Utf16ToAnsi(wide.data(), wide.size());
    }
    // The UTF-8 mark is removed, but the bytes after it are kept unconverted.
    if (length >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return std::string(bytes + 3, length - 3);
    return std::string(bytes, length);
}

}  // namespace

InfClassResult ParseInfClass(const char* bytes, std::size_t length, std::string& infClass) {
    infClass.clear();
    std::string text = AsAnsi(bytes, length);
    // A NUL ends the text: what follows is not INF text.
    if (std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    bool inVersion = false, sawVersion = false;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = Trim(WithoutComment(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // A header with no ']' takes the rest of the line as its name.
            std::string_view name = close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
            // Any other header ends the Version section, and a later [Version] opens it again.
            inVersion = setup::text::EqualsNoCase(Trim(name), "Version");
            sawVersion = sawVersion || inVersion;
            continue;
        }
        if (!inVersion) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The whole trimmed key must match, so keys such as ClassGUID are passed over.
        if (!setup::text::EqualsNoCase(Trim(line.substr(0, equals)), "Class")) continue;
        std::string value = Unquote(Trim(line.substr(equals + 1)));
        // An empty Class does not end the search, so a later Class line in [Version] can still be
        // found.
        if (value.empty()) continue;
        if (value.size() > kInfClassLimit) value.resize(kInfClassLimit);
        infClass = value;
        return InfClassResult::kFound;
    }
    // The result is kNoClass when a [Version] header appeared but no Class was found, and kNotInf
    // when no [Version] header appeared at all.
    return sawVersion ? InfClassResult::kNoClass : InfClassResult::kNotInf;
}

InfClassResult ReadInfClass(const char* path, std::string& infClass) {
    infClass.clear();
    if (!path || !*path) return InfClassResult::kUnreadable;
    std::unique_ptr<char[]> data;
    std::size_t length = 0;
    // A non-zero return from ReadWholeFile is treated as a read failure.
    if (setup::profile::ReadWholeFile(path, 1, data, length) != 0) return InfClassResult::kUnreadable;
    return ParseInfClass(data.get(), length, infClass);
}

const char* DescribeInfClassResult(InfClassResult result) {
    switch (result) {
    case InfClassResult::kFound: return "class found";
    case InfClassResult::kUnreadable: return "the file cannot be read";
    case InfClassResult::kNotInf: return "no [Version] section, not an INF file";
    case InfClassResult::kNoClass: return "[Version] names no Class";
    }
    // This is reached only for a value outside the enum.
    return "";
}

}  // namespace setup::items
