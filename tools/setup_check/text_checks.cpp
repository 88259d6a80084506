// Texts: references that do not resolve in a language, unknown macros, and formatted texts
// whose "%s" do not match the values Setup fills in.
#include "check_environment.h"
#include "check_run.h"
#include "text_references.h"

#include <cstring>

namespace setup_check {
namespace {

// A formatted key and the most "%s" the code fills for it; any count beyond that raises SC404.
struct FORMAT_RULE {
    const char* key;
    int most;  // "%s" filled; more stay in the text as written
};

// What the code fills into formatted texts (first "%s" only, or FillMessage's values).
constexpr FORMAT_RULE kFormats[] = {
    {"MSG_NO_FREE_SPACE", 1},
    {"FIXED_UNC_ERROR", 1},
    {"FIXED_IP_ERROR", 1},
    {"FIXED_PRINT_NOT_MACHED", 1},
    {"FIXED_MONITOR_ERROR", 1},
    {"FIXED_SETIP_CONFIRM_MSG", 3},
    {"STR_FILE_DESC", 1},
    {"STR_DELETE_FILE", 1},
    {"STR_INSTALLING", 1},
    {"STR_COMPLETED", 1},
    {"STR_FAIL", 1},
    {"PATH_NOT_FOUND_MSG", 1},
    {"CAN_NOT_CREATE_DIR_MSG", 1},
    {"DESCRIPTION", 1},
    {"INST_DESC", 1},
    {"REMOVE_DESC", 1},
    {"REPAIR_DESC", 1},
};

// Linear search with the key folded to upper case; the kFormats entries are written in upper case
// so they can match.
const FORMAT_RULE* FormatRuleOf(const std::string& key) {
    const std::string folded = FoldName(key);
    for (const FORMAT_RULE& rule : kFormats)
        if (folded == rule.key) return &rule;
    return nullptr;
}

bool HasString(const ScannedFile& file, const std::string& name) {
    return file.FindKey(file.FindSection("STRINGS"), name) != nullptr;
}

void CheckLine(CheckRun& run, SetKind kind, const std::string& file, const SCANNED_SECTION& section,
               const SCANNED_LINE& line, const ScannedFile& strings, const ScannedFile& own) {
    // A line without "=" is checked whole, so references in bare lines count too.
    const std::string& text = line.hasValue ? line.value : line.key;
    // A string reference passes when the data file's STRINGS or the file's own STRINGS defines it.
    // The name is looked up with its percent signs, as FindReferences returns it.
    for (const std::string& name : FindReferences(text, ReferenceKind::String))
        if (!HasString(run.files.Scan(run.dataFile), name) && !HasString(own, name))
            run.sink.Report(file, line.line, "SC401", "string " + name + " is not defined in any STRINGS section");
    // Without a string file for the language, the message, macro and format checks below are all
    // skipped for this line.
    if (!strings.Exists()) return;
    const SCANNED_SECTION* messages = strings.FindSection("MESSAGES");
    for (const std::string& name : FindReferences(text, ReferenceKind::Message))
        if (!strings.FindKey(messages, name.substr(1, name.size() - 2)))
            run.sink.Report(file, line.line, "SC402", "message " + name + " is not in [MESSAGES] of the string file");
    for (const std::string& name : FindReferences(text, ReferenceKind::Macro)) {
        // Installer-type templates carry their own three names, filled at staging.
        if (name == "$INF$" || name == "$SRC_INF$" || name == "$DEST_INF$") continue;
        if (!IsKnownMacro(name)) run.sink.Report(file, line.line, "SC403", "macro " + name + " does not exist");
    }
    // Format counts apply only to key lines outside the string set, and only to keys listed in
    // kFormats.
    if (!line.hasValue || kind == SetKind::Strings) return;
    if (const FORMAT_RULE* rule = FormatRuleOf(line.key)) {
        std::string value;
        // The count uses what run.Value returns for the section, not the raw line; when Value
        // yields nothing, no report is made. For example, STR_INSTALLING = Copying %s to %s counts
        // 2 against a limit of 1.
        if (!run.Value(kind, section.name, line.key.c_str(), value)) return;
        const int count = CountPercentS(value);
        if (count > rule->most)
            run.sink.Report(
                file, line.line, "SC404",
                line.key + " has " + std::to_string(count) + " \"%s\" but Setup fills " + std::to_string(rule->most));
    }
}

void CheckFile(CheckRun& run, SetKind kind) {
    const std::string& file = run.FileOf(kind);
    if (file.empty()) return;
    const ScannedFile& scanned = run.files.Scan(file);
    // The language's string file is fetched once per checked file and shared by all of its lines.
    const ScannedFile& strings = run.files.Scan(run.FileOf(SetKind::Strings));
    for (const SCANNED_SECTION& section : scanned.Sections())
        for (const SCANNED_LINE& line : section.lines) CheckLine(run, kind, file, section, line, strings, scanned);
}

}  // namespace

void CheckTexts(CheckRun& run) {
    CheckFile(run, SetKind::Data);
    CheckFile(run, SetKind::Configure);
    CheckFile(run, SetKind::Command);
    CheckFile(run, SetKind::Strings);
}

}  // namespace setup_check
