/*
 * Converts registry roots and values to and from the text of profile section names and value
 * lines. One table pairs each named root with its header name. RootName and FormatSection read
 * that table for export, and ParseSection matches a name's first path token against it without
 * regard to case. Values are written as quoted text or as an eight-digit hex dword, and
 * ParseValueLine turns a line back into a ValueLine.
 */
#include "profile/registry_text.h"

#include "common/ansi_text.h"
#include "common/number_text.h"

#include <cstdio>

namespace setup::regtext {
namespace {

struct RootEntry {
    Root root;
    const char* name;
};

// Import recognises these (HKEY_USERS is deliberately absent: it has no name).
constexpr RootEntry kNamedRoots[] = {
    {Root::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {Root::CurrentUser, "HKEY_CURRENT_USER"},
    {Root::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {Root::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {Root::PerformanceData, "HKEY_PERFORMANCE_DATA"},
    {Root::DynData, "HKEY_DYN_DATA"},
};

// Strips any run of set characters from both ends only; text made only of them gives an empty
// view. Example: Trim("\"ab\" ", kBlanksAndQuotes) gives ab.
std::string_view Trim(std::string_view text, std::string_view set) {
    std::size_t first = text.find_first_not_of(set);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndQuotes = " \t\"";

}  // namespace

const char* RootName(Root root) {
    for (const RootEntry& entry : kNamedRoots)
        if (entry.root == root) return entry.name;
    return nullptr;
}

std::string FormatSection(Root root, std::string_view keyPath) {
    const char* name = RootName(root);
    if (!name) return {};
    std::string section(name);
    section += '\\';
    section += keyPath;
    return section;
}

SectionTarget ParseSection(std::string_view sectionName) {
    SectionTarget target;
    target.keyPath = std::string(sectionName);
    std::size_t slash = text::Find(sectionName, "\\");
    // Only the first backslash splits the name; with none, the whole name is a key path under
    // LocalMachine.
    if (slash == std::string_view::npos) return target;
    std::string_view token = sectionName.substr(0, slash);
    // An unrecognized first token keeps the whole name, backslash included, as the key path, so
    // Software\Foo stays Software\Foo under LocalMachine.
    for (const RootEntry& entry : kNamedRoots) {
        if (text::EqualsNoCase(token, entry.name)) {
            target.root = entry.root;
            target.keyPath = std::string(sectionName.substr(slash + 1));
            break;
        }
    }
    return target;
}

std::string FormatValueName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    out += name;
    out += '"';
    return out;
}

std::string FormatStringData(std::string_view text) {
    return FormatValueName(text);
}

std::string FormatDwordData(std::uint32_t number) {
    char buffer[16];
    // Lowercase hex, zero-padded to eight digits: 10 gives dword:0000000a.
    std::snprintf(buffer, sizeof(buffer), "%08x", static_cast<unsigned>(number));
    return std::string("dword:") + buffer;
}

ValueLine ParseValueLine(std::string_view key, std::string_view value) {
    ValueLine line;
    line.name = std::string(Trim(key, kBlanksAndQuotes));
    std::string_view data = Trim(value, kBlanks);
    // Quoted data is a string. A single quote character also passes this test, since it is both
    // the first and the last byte, and it yields empty text.
    if (!data.empty() && data.front() == '"' && data.back() == '"') {
        line.type = LineType::String;
        line.text = std::string(Trim(data, "\""));
        return line;
    }
    // A typed value needs its "type:" prefix; text without a colon names no known type.
    std::size_t colon = data.find(':');
    if (colon == std::string_view::npos) return line;
    std::string_view type = Trim(data.substr(0, colon), kBlanks);
    if (text::EqualsNoCase(type, "dword")) {
        line.type = LineType::Dword;
        // The digits after the colon lose surrounding blanks and quotes before text::HexFromRight
        // converts them.
        line.number = text::HexFromRight(Trim(data.substr(colon + 1), kBlanksAndQuotes));
    } else if (text::EqualsNoCase(type, "hex")) {
        // Only the type is recorded; the bytes after hex: are not parsed.
        line.type = LineType::Binary;
    }
    return line;
}

ValueLine ParseValueLine(std::string_view line) {
    std::size_t equals = text::Find(line, "=");
    // With no '=' the whole line becomes the name, and the empty value leaves the type Invalid.
    if (equals == std::string_view::npos) return ParseValueLine(line, std::string_view{});
    return ParseValueLine(line.substr(0, equals), line.substr(equals + 1));
}

}  // namespace setup::regtext
