// Per system: which section variants each OS define brings in, and the keys that only some
// systems get because a variant section replaces its base whole.
#include "check_run.h"
#include "common/ansi_text.h"

#include <set>

namespace setup_check {
namespace {

// base is the name up to the dot before the matching piece. os is the define as spelled in the
// list of defines.
struct VARIANT {
    std::string base;
    std::string os;
};

// "OPTION.XP" and "DIALOGS.XP.EN" are variants of OPTION and DIALOGS for XP.
bool VariantOf(const std::string& name, const std::vector<std::string>& defines, VARIANT& variant) {
    // Pieces after each dot are compared with the defines, case-insensitively, and the first piece
    // that matches decides. "DIALOGS.XP.EN" with define XP gives base DIALOGS, while
    // "DIALOGS.EN.XP" gives base "DIALOGS.EN".
    std::size_t dot = name.find('.');
    while (dot != std::string::npos) {
        const std::size_t next = name.find('.', dot + 1);
        const std::string part = name.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
        for (const std::string& os : defines)
            if (setup::text::EqualsNoCase(part, os)) {
                variant = VARIANT{name.substr(0, dot), os};
                return true;
            }
        dot = next;
    }
    return false;
}

// Each variant section gives SC701, naming its base when the base exists. With a base, keys only
// the variant sets give SC702. Unless the base is merged, keys of the base that the variant lacks
// also give SC702 at the base's line.
void CheckFile(CheckRun& run, const std::string& file) {
    if (file.empty()) return;
    const ScannedFile& scanned = run.files.Scan(file);
    for (const SCANNED_SECTION& section : scanned.Sections()) {
        VARIANT variant;
        if (!VariantOf(section.name, run.allOsDefines, variant)) continue;
        const SCANNED_SECTION* base = scanned.FindSection(variant.base);
        // OPTION and module keys are looked up in the variant, then in the plain section.
        const bool merged = setup::text::EqualsNoCase(variant.base, "OPTION") ||
                            setup::text::EqualsNoCase(variant.base, "INSTALLER_FILE_INFO");
        std::string how;
        // With no base present, the SC701 text names only the system.
        if (base) how = merged ? ", looked up before [" + base->name + "]" : " in place of [" + base->name + "]";
        run.sink.ReportUnscoped(file, section.line, "SC701",
                                "[" + section.name + "] is in force on " + variant.os + how);
        if (!base) continue;
        for (const SCANNED_LINE& line : section.lines)
            if (line.hasValue && !scanned.FindKey(base, line.key))
                run.sink.ReportUnscoped(file, line.line, "SC702", line.key + " is set only on " + variant.os);
        if (merged) continue;
        for (const SCANNED_LINE& line : base->lines)
            if (line.hasValue && !scanned.FindKey(&section, line.key))
                run.sink.ReportUnscoped(file, line.line, "SC702",
                                        line.key + " of [" + base->name + "] is missing on " + variant.os +
                                            ", whose [" + section.name + "] replaces the section");
    }
}

}  // namespace

// The data file, the command file and each language's configure file are checked once each.
// Duplicates are compared by folded name, and empty names are skipped.
void CheckOsVariants(CheckRun& run) {
    std::set<std::string> done;
    std::vector<std::string> files{run.dataFile, run.commandFile};
    for (const LANGUAGE_INFO& language : run.languages) files.push_back(language.configureFile);
    for (const std::string& file : files)
        if (!file.empty() && done.insert(FoldName(file)).second) CheckFile(run, file);
}

// Runs only on a full run. The data file is not searched, and STRINGS sections are never reported.
void CheckUnreached(CheckRun& run) {
    if (!run.FullRun()) return;
    std::set<std::string> done;
    std::vector<std::string> files{run.commandFile};
    for (const LANGUAGE_INFO& language : run.languages) files.push_back(language.configureFile);
    for (const std::string& file : files) {
        if (file.empty() || !done.insert(FoldName(file)).second) continue;
        const ScannedFile& scanned = run.files.Scan(file);
        for (const SCANNED_SECTION& section : scanned.Sections()) {
            if (run.Reached(file, section.name) || setup::text::EqualsNoCase(section.name, "STRINGS")) continue;
            // A variant counts as reached with its base.
            bool variantOfReached = false;
            // Each dot gives a prefix to try: "A.B.C" is reached if "A" or "A.B" was reached.
            for (std::size_t dot = section.name.find('.'); dot != std::string::npos && !variantOfReached;
                 dot = section.name.find('.', dot + 1))
                variantOfReached = run.Reached(file, section.name.substr(0, dot));
            if (!variantOfReached)
                run.sink.ReportUnscoped(file, section.line, "SC220", "nothing reaches [" + section.name + "]");
        }
    }
}

}  // namespace setup_check
