/*
 * Reads an INF file as ANSI text and returns the model names its [Manufacturer] section leads to.
 * UTF-16LE and UTF-8 files with a byte-order mark are first converted to the ANSI code page.
 * ParseSections splits the text into sections under upper-cased names, and Upper is also applied
 * at each lookup, so section and token names match without regard to ASCII case. ReadInfModels
 * builds the [Strings] table, finds the models section for each manufacturer line with
 * ModelsSection, and turns each model key into a name with Resolve.
 */
#include "prndrv_inf.h"

#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>

namespace prndrv {
namespace {

using Section = std::vector<std::pair<std::string, std::string>>;  // key, value (raw)

// Only ASCII a-z is changed, so other letters in section or token names still match only in their
// exact case.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A line that is all whitespace becomes empty, so ParseSections can skip it; "  a b \r" becomes "a
// b".
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The first call only measures and the second converts. A failed measure gives size 0 and an empty
// string, and the explicit length means no terminator is added.
std::string WideToAnsi(const wchar_t* text, int length) {
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The file as ANSI text.
bool ReadAsAnsi(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string raw = bytes.str();
    // UTF-16LE: each byte pair is read low byte first, so FF FE 41 00 gives L"A". An odd trailing
    // byte is dropped by the division.
    if (raw.size() >= 2 && static_cast<unsigned char>(raw[0]) == 0xFF && static_cast<unsigned char>(raw[1]) == 0xFE) {
        std::wstring wide((raw.size() - 2) / 2, L'\0');
        for (std::size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(raw[2 + 2 * i]) |
                                           (static_cast<unsigned char>(raw[3 + 2 * i]) << 8));
        text = WideToAnsi(wide.data(), static_cast<int>(wide.size()));
    } else if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        int size = MultiByteToWideChar(CP_UTF8, 0, raw.data() + 3, static_cast<int>(raw.size() - 3), nullptr, 0);
        std::wstring wide(size > 0 ? size : 0, L'\0');
        if (size > 0)
            MultiByteToWideChar(CP_UTF8, 0, raw.data() + 3, static_cast<int>(raw.size() - 3), wide.data(), size);
        text = WideToAnsi(wide.data(), static_cast<int>(wide.size()));
    } else {
        text = std::move(raw);
    }
    return true;
}

// The line without its comment: ";" outside double quotes starts one.
std::string WithoutComment(const std::string& line) {
    // Quotes toggle the state, so `a = "x;y" ; c` keeps `a = "x;y" ` and the ";" inside the quotes
    // survives.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Lines before the first header are dropped. A repeated header appends to the existing section,
// and entries keep their file order, duplicates included.
std::map<std::string, Section> ParseSections(const std::string& text) {
    std::map<std::string, Section> sections;
    Section* current = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = Trim(WithoutComment(line));
        if (line.empty()) continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // "[ Models.NTamd64 ]" becomes "MODELS.NTAMD64". When the "]" is missing, the rest of
            // the line is taken as the name.
            current = &sections[Upper(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)))];
            continue;
        }
        if (current == nullptr) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            current->emplace_back(line, std::string());
        else
            current->emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return sections;
}

std::string Unquoted(std::string text) {
    text = Trim(text);
    // Only one pair of enclosing quotes is removed, and only when both ends are quotes.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// %token% replaced from [Strings] (case-insensitive names); "%%" is a percent sign.
std::string Resolve(const std::string& text, const std::map<std::string, std::string>& strings) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A "%" with no closing "%" is copied as is. An unknown token keeps its percent signs, so
        // with MODEL=X1, "%Model% 100" becomes "X1 100" but "%Other%" stays.
        const std::size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            out += text[i++];
            continue;
        }
        const std::string name = text.substr(i + 1, close - i - 1);
        if (name.empty()) {
            out += '%';
        } else {
            auto found = strings.find(Upper(name));
            out += found != strings.end() ? found->second : text.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    return Unquoted(out);
}

// Commas inside quotes do not split, and the quotes stay in the field. There is always at least
// one field, so an empty value gives one empty field.
std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : value) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.push_back(Trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(Trim(field));
    return fields;
}

// The models section of one manufacturer line: the decorated form for this machine when the
// INF has it, else the plain name.
const Section* ModelsSection(const std::vector<std::string>& fields, const std::map<std::string, Section>& sections) {
    // Decorations are matched by prefix, so "NTamd64.6.0" counts, and the NT pass accepts any
    // decoration that starts with NT. On a 64-bit build, "Models,NTamd64" gives MODELS.NTAMD64
    // when that section exists, else MODELS.
    if (fields.empty() || fields[0].empty()) return nullptr;
    const std::string base = Upper(fields[0]);
#if defined(_WIN64)
    const char* preferred[] = {"NTAMD64", "NT"};
#else
    const char* preferred[] = {"NTX86", "NT"};
#endif
    for (const char* platform : preferred) {
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::string decoration = Upper(fields[i]);
            if (decoration.rfind(platform, 0) != 0) continue;
            auto found = sections.find(base + "." + decoration);
            if (found != sections.end()) return &found->second;
        }
    }
    auto found = sections.find(base);
    return found != sections.end() ? &found->second : nullptr;
}

}  // namespace

std::vector<std::string> ReadInfModels(const std::string& infPath, std::string& error) {
    std::string text;
    if (!ReadAsAnsi(infPath, text)) {
        error = "cannot read " + infPath;
        return {};
    }
    const std::map<std::string, Section> sections = ParseSections(text);
    std::map<std::string, std::string> strings;
    // A later [Strings] key replaces an earlier one with the same upper-cased name.
    if (auto found = sections.find("STRINGS"); found != sections.end())
        for (const auto& [key, value] : found->second) strings[Upper(key)] = Unquoted(value);
    auto manufacturers = sections.find("MANUFACTURER");
    if (manufacturers == sections.end()) {
        error = "no [Manufacturer] section in " + infPath;
        return {};
    }
    std::vector<std::string> models;
    for (const auto& [key, value] : manufacturers->second) {
        // A manufacturer line without "=" is stored with an empty value, so its key itself is read
        // as the section list.
        const Section* section = ModelsSection(Fields(value.empty() ? key : value), sections);
        if (section == nullptr) continue;
        // Only the model key is used and the install part is ignored. Names that resolve to empty
        // are skipped, while duplicates are kept.
        for (const auto& [model, install] : *section) {
            const std::string name = Resolve(model, strings);
            if (!name.empty()) models.push_back(name);
        }
    }
    // `error` is written only on failure and is left untouched when models are found.
    if (models.empty()) error = "no driver model listed in " + infPath;
    return models;
}

}  // namespace prndrv
