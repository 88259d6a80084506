/*
 * Explains where one configured value comes from, for the command line's resolve mode.
 * ResolveValue opens the medium and restricts the run to the requested OS and language. It splits
 * the request "SECTION.KEY" at a dot and asks Locate which set and section hold the key, following
 * BASE_ON and DLG_COMMON fall-backs. The text it builds names the section and file, the key's
 * line, each %string% and @message@ reference with its definition, and last the value as the set
 * returns it.
 */
#include "value_resolver.h"

#include "check_run.h"
#include "text_references.h"
#include "wizard/object_kind.h"

#include <algorithm>

#include <cstdio>

namespace setup_check {
namespace {

struct SET_NAME {
    SetKind kind;
    const char* what;
};

// The order in which sets are searched: a key found in the configure file wins over the same
// section and key in the command, data or string file.
constexpr SET_NAME kSets[] = {{SetKind::Configure, "configure file"},
                              {SetKind::Command, "command file"},
                              {SetKind::Data, "data file"},
                              {SetKind::Strings, "string file"}};

// Formats "file:line", where LineOf falls back to the section header's line, or to 0 when neither
// is found.
std::string Place(CheckRun& run, const std::string& file, const std::string& section, const std::string& key) {
    return file + ":" + std::to_string(run.files.Scan(file).LineOf(section, key));
}

// The section (variant) and the set that hold the key, following a description's fall-backs.
bool Locate(CheckRun& run, const std::string& base, const std::string& key, SetKind& kind, std::string& section,
            std::string& trail) {
    for (const SET_NAME& set : kSets) {
        if (run.FileOf(set.kind).empty()) continue;
        std::string variant;
        // A set without any variant of the section is skipped without a trail entry. ResolveValue
        // relies on that to tell "no such section" from "no such key".
        if (!run.FindVariant(set.kind, base, variant)) continue;
        trail += "  section:  [" + variant + "] of the " + set.what + " " + run.FileOf(set.kind) +
                 (FoldName(variant) == FoldName(base) ? "" : " (the suffix search's choice for [" + base + "])") + "\n";
        std::vector<std::string> chain{variant};
        if (set.kind == SetKind::Configure) {
            // Objects inherit through every BASE_ON; descriptions through one, then DLG_COMMON.
            const bool object = setup::wizard::ClassifyObject(variant) != setup::wizard::ObjectKind::None;
            std::string current = variant, next;
            // The walk stops at a missing or empty BASE_ON, at a name already in the chain
            // (compared folded) or at 64 entries. A cycle of A based on B based on A therefore
            // ends with the chain A, B.
            while (run.Raw(set.kind, current, "BASE_ON", next) && !next.empty() && chain.size() < 64) {
                auto same = [&next](const std::string& s) { return FoldName(s) == FoldName(next); };
                if (std::any_of(chain.begin(), chain.end(), same)) break;
                chain.push_back(next);
                if (!object) break;
                current = next;
            }
            if (!object) chain.push_back("DLG_COMMON");
        }
        for (const std::string& s : chain) {
            std::string raw;
            if (run.Raw(set.kind, s, key.c_str(), raw)) {
                kind = set.kind;
                section = s;
                // Lists each fall-back step up to the section that answered. With the chain X, Y,
                // DLG_COMMON and the key found in Y, one "from" line for Y is written; when the
                // key is found in X, none is.
                for (std::size_t i = 1; i < chain.size() && chain[i - 1] != s; ++i)
                    trail += "  from:     [" + chain[i] + "] (" +
                             (chain[i] == "DLG_COMMON" ? "common section" : "BASE_ON of [" + chain[i - 1] + "]") +
                             ")\n";
                return true;
            }
        }
        // A miss is recorded in the trail, and the next set is tried.
        trail += "  (no " + key + " in [" + variant + "]" + (chain.size() > 1 ? " nor its fall-backs" : "") + ")\n";
    }
    return false;
}

}  // namespace

bool ResolveValue(const std::string& mediumFolder, const RESOLVE_REQUEST& request, std::string& output,
                  std::string& error) {
    MediumFiles files;
    if (!files.Open(mediumFolder, {}, error)) return false;
    CheckOptions options;
    if (!request.os.empty()) options.oses.push_back(request.os);
    if (request.language != 0) options.languages.push_back(request.language);
    DiagnosticSink sink;
    CheckRun run(files, options, sink);
    if (!run.ReadLayout(error)) return false;
    // Empty lists are read as the requested OS or language matching nothing on the medium.
    if (run.oses.empty() || run.languages.empty()) {
        error = "the medium has no such system or language";
        return false;
    }
    run.SelectLanguage(run.languages.front());
    run.SelectOs(run.oses.front());
    const LANGUAGE_INFO& language = run.languages.front();
    char id[16];
    // The id is printed as four upper-case hex digits, so 255 becomes 0x00FF.
    std::snprintf(id, sizeof id, "0x%04X", language.id);
    output = request.what + " on " + (run.oses.front().define.empty() ? "(no OS define)" : run.oses.front().define) +
             ", language " + id + " (" + language.abbr + ")\n";

    // The section name may hold dots: try each split, the longest section first.
    for (std::size_t dot = request.what.rfind('.'); dot != std::string::npos && dot > 0;
         dot = request.what.rfind('.', dot - 1)) {
        const std::string base = request.what.substr(0, dot);
        const std::string key = request.what.substr(dot + 1);
        SetKind kind;
        std::string section, trail;
        if (!Locate(run, base, key, kind, section, trail)) {
            // An empty trail means no set has this section, so the next split is tried. A trail
            // means the section exists but lacks the key, which ends the search with Setup's
            // default.
            if (trail.empty()) continue;
            output += trail + "  value:    (none: Setup uses its default)\n";
            return true;
        }
        output += trail;
        const std::string& file = run.FileOf(kind);
        std::string raw;
        // Locate already found the key; this reads its raw text again for display.
        run.Raw(kind, section, key.c_str(), raw);
        output += "  key:      " + Place(run, file, section, key) + "  " + key + " = " + raw + "\n";
        for (const std::string& name : FindReferences(raw, ReferenceKind::String)) {
            std::string value;
            const ScannedFile& data = run.files.Scan(run.dataFile);
            const ScannedFile& own = run.files.Scan(file);
            // A string reference is looked up with its signs, first in the data file's STRINGS and
            // then in the file holding the key; `where` follows whichever answered.
            const SCANNED_LINE* line = data.FindKey(data.FindSection("STRINGS"), name);
            const std::string* where = &run.dataFile;
            if (!line) {
                line = own.FindKey(own.FindSection("STRINGS"), name);
                where = &file;
            }
            output += "  string:   " + name +
                      (line ? " = " + line->value + " (" + *where + ":" + std::to_string(line->line) + ")"
                            : " (not defined: stays as written)") +
                      "\n";
        }
        const ScannedFile& strings = run.files.Scan(language.stringFile);
        for (const std::string& name : FindReferences(raw, ReferenceKind::Message)) {
            const SCANNED_LINE* line =
                strings.FindKey(strings.FindSection("MESSAGES"), name.substr(1, name.size() - 2));
            output += "  message:  " + name +
                      (line ? " = " + line->value + " (" + language.stringFile + ":" + std::to_string(line->line) + ")"
                            : " (not in [MESSAGES]: stays as written)") +
                      "\n";
        }
        std::string value;
        // The final line is the value as run.Set(kind) returns it, shown after the raw text and
        // the reference lines above.
        run.Set(kind).GetString(section.c_str(), key.c_str(), value);
        output += "  value:    " + value + "\n";
        return true;
    }
    // Reached only when no split names a section of any set.
    error = "no section of the medium answers " + request.what;
    return false;
}

}  // namespace setup_check
