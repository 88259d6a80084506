/*
 * Pure string helpers for item handling: decoding check-state words, trimming and splitting comma
 * lists, building language-map keys, collecting parameter lines into an item, editing /O, /I and
 * /P switches, filling INF templates, deriving a start folder, escaping line breaks and cutting
 * text to a byte limit. Only GatherParameters writes into an ITEM_DATA; the rest return new
 * strings. CutToLimit and DefaultStartIn step over double-byte characters with IsLeadByte, so a
 * lead byte and its trail byte are never split or misread.
 */
#include "items/item_text.h"

#include "common/ansi_text.h"

#include <cstdio>

namespace setup::items {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string_view text) {
    std::string s(text);
    setup::text::UpperInPlace(s);
    return s;
}

}  // namespace

// Matching is case-insensitive and exact; DEVCHK decodes as unchecked and sets the optional device
// flag, and any unknown word gives kCheckNo.
unsigned long DecodeCheckWord(std::string_view word, bool* deviceCheck) {
    if (deviceCheck) *deviceCheck = false;
    struct Word {
        const char* text;
        unsigned long code;
    };
    static constexpr Word kWords[] = {
        {"NO", kCheckNo}, {"ALL", kCheckAll}, {"GRAYCHK", kCheckGrayChk}, {"CHK", kCheckChk}, {"UNCHK", kCheckUnchk},
    };
    for (const Word& w : kWords)
        if (setup::text::EqualsNoCase(word, w.text)) return w.code;
    if (setup::text::EqualsNoCase(word, "DEVCHK")) {
        if (deviceCheck) *deviceCheck = true;
        return kCheckUnchk;
    }
    return kCheckNo;
}

bool IsCheckedState(unsigned long state) {
    return state == kCheckAll || state == kCheckChk || state == kCheckGrayChk;
}

// Only spaces and tabs are trimmed; an all-blank text gives an empty string.
std::string TrimBlanks(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Any run of blanks and double quotes is stripped at both ends, so "a b" in quotes gives a b.
std::string TrimBlanksAndQuotes(std::string_view text) {
    auto strip = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    std::size_t first = 0, last = text.size();
    while (first < last && strip(text[first])) ++first;
    while (last > first && strip(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Looping while start <= size also visits the piece after a trailing separator; empty pieces,
// after optional trimming, are dropped, so "a,,b," gives a and b and an empty text gives none.
std::vector<std::string> SplitList(std::string_view text, char separator, bool trim) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string piece = trim ? TrimBlanks(text.substr(start, end - start))
                                 : std::string(text.substr(start, end - start));
        if (!piece.empty()) pieces.push_back(std::move(piece));
        start = end + 1;
    }
    return pieces;
}

bool ListsPlatform(std::string_view list, std::string_view platformKey) {
    if (list.empty() || platformKey.empty()) return false;
    for (const std::string& piece : SplitList(list, ',', true))
        if (setup::text::EqualsNoCase(piece, platformKey)) return true;
    return false;
}

// Four keys in order: the chosen language, its primary language in the low 10 bits, then the same
// for the system language; 0x0412 gives 0X0412 and 0X0012. Duplicates are kept.
std::vector<std::string> LanguageMapKeys(unsigned short chosen, unsigned short system) {
    std::vector<std::string> keys;
    for (unsigned id : {unsigned(chosen), unsigned(chosen & 0x3FF), unsigned(system), unsigned(system & 0x3FF)}) {
        char key[16];
        std::snprintf(key, sizeof(key), "0X%04X", id);
        keys.emplace_back(key);
    }
    return keys;
}

// Concatenates each key's values in line order and overwrites all six fields, so an absent key
// leaves its field empty and its given flag 0.
void GatherParameters(const std::vector<std::string>& lines, ITEM_DATA& item) {
    struct Field {
        const char* key;
        std::string ITEM_DATA::*text;
        unsigned char ITEM_DATA::*given;
    };
    static const Field kFields[] = {
        {"INST_PARAM", &ITEM_DATA::installParams, nullptr},
        {"UNINST_PARAM", &ITEM_DATA::uninstallParams, nullptr},
        {"REINST_PARAM", &ITEM_DATA::reinstallParams, nullptr},
        {"INST_PARAM2", &ITEM_DATA::installParams2, &ITEM_DATA::installParams2Given},
        {"UNINST_PARAM2", &ITEM_DATA::uninstallParams2, &ITEM_DATA::uninstallParams2Given},
        {"REINST_PARAM2", &ITEM_DATA::reinstallParams2, &ITEM_DATA::reinstallParams2Given},
    };
    std::string gathered[6];
    bool given[6] = {};
    for (const std::string& line : lines) {
        // The shortest usable line, INST_PARAM=x, has 12 characters, so shorter lines are skipped.
        if (line.size() < 12) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = Upper(TrimBlanks(std::string_view(line).substr(0, equals)));
        std::string value = TrimBlanks(std::string_view(line).substr(equals + 1));
        if (value.empty()) continue;
        for (int f = 0; f < 6; ++f) {
            if (key != kFields[f].key) continue;
            gathered[f] += value;
            gathered[f] += ' ';
            if (kFields[f].given) given[f] = true;
        }
    }
    for (int f = 0; f < 6; ++f) {
        std::string text = std::move(gathered[f]);
        // Only the first three fields lose the trailing space: INST_PARAM=/A and INST_PARAM=/B
        // give "/A /B", while the same lines under INST_PARAM2 give "/A /B ".
        if (!kFields[f].given && !text.empty()) text.pop_back();
        item.*kFields[f].text = CutToLimit(std::move(text));
        if (kFields[f].given) item.*kFields[f].given = given[f] ? 1 : 0;
    }
}

// Matches the first occurrence case-insensitively and drops from it to the character before the
// next slash, or to the end when none follows.
std::string RemoveOption(std::string_view params, std::string_view option) {
    std::string upper = Upper(params);
    std::size_t at = setup::text::Find(upper, Upper(option));
    if (at == std::string::npos) return std::string(params);
    std::string result(params.substr(0, at));
    std::size_t nextSlash = params.find('/', at + 1);
    if (nextSlash != std::string_view::npos) result.append(params.substr(nextSlash - 1));
    return result;
}

// Index -1 with an empty driver name changes nothing; index -1 replaces /O with the requoted
// driver name, any other index replaces /I, so /S with index 2 gives /S /I 2.
std::string AppendPrinterOption(std::string_view params, long index, std::string_view driverName, std::size_t limit) {
    if (index == -1 && driverName.empty()) return std::string(params);
    std::string result = RemoveOption(params, index == -1 ? "/O" : "/I");
    if (index == -1) {
        result += " /O \"";
        result += TrimBlanksAndQuotes(driverName);
        result += '"';
    } else {
        result += " /I " + std::to_string(index);
    }
    return CutToLimit(std::move(result), limit);
}

std::string ReplacePortOption(std::string_view params, std::string_view port, std::size_t limit) {
    std::string result = RemoveOption(params, "/P");
    result += " /P\"";
    result += port;
    result += '"';
    return CutToLimit(std::move(result), limit);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern returns the text unchanged; matches are replaced left to right without
    // overlap, and replaced text is not rescanned.
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = setup::text::Find(text, from, start);
        if (at == std::string::npos) break;
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string SubstituteInfTemplate(std::string_view templ, std::string_view infPath, std::string_view destInf) {
    std::string text = ReplaceAll(templ, "$SRC_INF$", infPath);
    text = ReplaceAll(text, "$DEST_INF$", destInf);
    return ReplaceAll(text, "$INF$", infPath);
}

bool DeviceIdMatches(std::string_view deviceId, std::string_view manufacturer, std::string_view model,
                     std::string_view deviceString) {
    std::string id = Upper(deviceId);
    for (std::string_view part : {manufacturer, model, deviceString})
        if (setup::text::Find(id, Upper(part)) == std::string::npos) return false;
    return true;
}

std::string DefaultStartIn(std::string_view target) {
    std::string trimmed = TrimBlanksAndQuotes(target);
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        // The trail byte of a double-byte character is skipped, so it is never taken for a
        // backslash; no backslash gives an empty string, and C:\app.exe gives C:.
        if (setup::text::IsLeadByte(static_cast<unsigned char>(trimmed[i])) && i + 1 < trimmed.size()) {
            ++i;
            continue;
        }
        if (trimmed[i] == '\\') last = i;
    }
    return last == std::string::npos ? std::string() : trimmed.substr(0, last);
}

// Each CR or LF becomes two characters, a backslash and r or n, so a three-byte a-LF-b turns into
// four bytes.
std::string RestoreEscapedBreaks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string CutToLimit(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Never end inside a double-byte character.
    std::size_t cut = 0;
    // Advances by whole characters and stops before one that would pass the limit: with limit 5
    // and abcd followed by a double-byte character, the cut falls at 4.
    for (std::size_t i = 0; i < limit;) {
        std::size_t width = setup::text::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + width > limit) break;
        i += width;
        cut = i;
    }
    text.resize(cut);
    return text;
}

}  // namespace setup::items
