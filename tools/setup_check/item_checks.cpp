// Items and installer types: their sections, the files they name, INF classes, OS filters,
// check-state words and whether any system and language makes an item available.
#include "check_run.h"
#include "commands/command_line.h"
#include "common/ansi_text.h"
#include "items/inf_class.h"
#include "items/item_text.h"
#include "page_walk.h"

#include <algorithm>
#include <map>

namespace setup_check {
namespace {

std::string Trim(const std::string& text) {
    return setup::commands::Trim(text, " \t");
}

// An installer type that passed the checks in ReadInstallerTypes; only its INF class is kept, for
// InfClass to match against.
struct INSTALLER_TYPE {
    std::string infClass;
};

// Walks the data file's item list, installer types and shortcut, copy and uninstall sections,
// marking each section found as reached. It reports missing sections, missing medium files and
// unknown filter names to the run's sink.
class ItemCheck {
public:
    explicit ItemCheck(CheckRun& run) : run_(run) {}

    // ReadInstallerTypes must come first, because InfClass matches each item's class against
    // types_. Without an ITEM_INFO section Run returns at once, so shortcuts, copies and filters
    // are not checked either.
    void Run() {
        ReadInstallerTypes();
        const ScannedFile& data = run_.files.Scan(run_.dataFile);
        const SCANNED_SECTION* list = data.FindSection("ITEM_INFO");
        if (!list) return;
        run_.Reach(SetKind::Data, "ITEM_INFO");
        for (const SCANNED_LINE& line : list->lines) {
            // A line that has a value is rejoined as "key = value" to rebuild its whole text;
            // macros are expanded and the result trimmed before the section lookup.
            std::string name = line.hasValue ? line.key + " = " + line.value : line.key;
            name = Trim(run_.environment.ExpandMacros(name, 0, {}, {}));
            Item(name, line.line);
        }
        if (const SCANNED_SECTION* shortcuts = data.FindSection("SHORTCUT_INFO")) {
            run_.Reach(SetKind::Data, "SHORTCUT_INFO");
            for (const SCANNED_LINE& line : shortcuts->lines) CommandFileSection(Trim(line.key), line.line, "shortcut");
        }
        if (!run_.commandFile.empty()) {
            const ScannedFile& command = run_.files.Scan(run_.commandFile);
            if (const SCANNED_SECTION* copies = command.FindSection("COPY_FILE_INFO")) {
                run_.Reach(SetKind::Command, "COPY_FILE_INFO");
                for (const SCANNED_LINE& line : copies->lines)
                    CopySection(Trim(line.key), {run_.commandFile, line.line});
            }
        }
        // Default uninstall registry section for when PROGRAM_INFO names none. Only a named
        // section that is missing is reported; a missing default is silent.
        std::string uninstall = "ADD_REG.UNINSTKEY";
        const bool named = run_.Value(SetKind::Data, "PROGRAM_INFO", "OS_UNINST_REG_KEY", uninstall);
        if (!run_.commandFile.empty() && run_.SectionExists(SetKind::Command, Trim(uninstall)))
            run_.Reach(SetKind::Command, Trim(uninstall));
        else if (named && !run_.commandFile.empty())
            Report(DataAt("PROGRAM_INFO", "OS_UNINST_REG_KEY"), "SC205",
                   "registry section [" + Trim(uninstall) + "] of the uninstall entry is not in the command file");
        CommandFileFilters();
        // Marks the data sections that are read by fixed name as reached, without any check of
        // their content.
        for (const char* known : {"VERSION", "INSTALLER_FILE_INFO", "OPTION", "PROGRAM_INFO", "PROGRAM_LANG_INFO",
                                  "COUNTRY_LANG_CODE", "LANGUAGE_ABBR", "LANGUAGE_DIR", "OS_DEFINE", "OS_DIR",
                                  "STRINGS", "SYSTEM_REQUIREMENT", "ITEM_TYPE_INFO", "NETWORK_PRINTER_INFO"})
            run_.Reach(SetKind::Data, known);
        std::string requirement;
        // The system requirement's UNSUPPORTED_OS must name defines from OS_DEFINE, reported at
        // that key's line.
        if (run_.Value(SetKind::Data, "SYSTEM_REQUIREMENT", "UNSUPPORTED_OS", requirement))
            OsDefineFilter(requirement, run_.files.Scan(run_.dataFile).LineOf("SYSTEM_REQUIREMENT", "UNSUPPORTED_OS"));
    }

private:
    WHERE DataAt(const std::string& section, const std::string& key = {}) const {
        return WHERE{run_.dataFile, run_.files.Scan(run_.dataFile).LineOf(section, key)};
    }

    void Report(const WHERE& where, const char* code, std::string message) {
        run_.sink.Report(where.file, where.line, code, std::move(message));
    }

    // A (P) key: "KEY.<platform key>" first, then the plain key.
    bool PlatformValue(const std::string& section, const std::string& key, std::string& value, std::string& usedKey) {
        // With no current OS, only the plain key is tried. The first platform key that has a value
        // wins, and usedKey names the key actually found so reports point at its line. Example:
        // INF_FILE with platform keys {A, B} tries INF_FILE.A, then INF_FILE.B, then INF_FILE.
        for (const std::string& platform : run_.os ? run_.os->platformKeys : std::vector<std::string>{}) {
            usedKey = key + "." + platform;
            if (run_.Value(SetKind::Data, section, usedKey.c_str(), value)) return true;
        }
        usedKey = key;
        return run_.Value(SetKind::Data, section, key.c_str(), value);
    }

    // relative is set only when the path maps into the medium, so callers use it in messages only
    // after a false result.
    bool FileExists(const std::string& value, std::string* relative = nullptr) {
        std::optional<std::string> path = run_.MediumPathOf(value);
        if (!path) return true;  // outside the medium: the system's or the destination's
        if (relative) *relative = *path;
        return run_.files.Exists(*path);
    }

    void ReadInstallerTypes() {
        const ScannedFile& data = run_.files.Scan(run_.dataFile);
        const SCANNED_SECTION* list = data.FindSection("ITEM_TYPE_INFO");
        if (!list) return;
        for (const SCANNED_LINE& line : list->lines) {
            const std::string name = Trim(line.key);
            // A missing section is reported and skipped, so it adds no installer type.
            if (!run_.SectionExists(SetKind::Data, name)) {
                Report({run_.dataFile, line.line}, "SC206", "installer-type section [" + name + "] does not exist");
                continue;
            }
            run_.Reach(SetKind::Data, name);
            std::string infClass, installer, key;
            run_.Value(SetKind::Data, name, "CLASS", infClass);
            // A type with no INSTALLER value is skipped silently, and one whose installer is
            // missing is reported. Neither adds its class, so items of that class then get SC602.
            if (!PlatformValue(name, "INSTALLER", installer, key)) continue;
            std::string relative;
            if (!FileExists(installer, &relative)) {
                Report(DataAt(name, key), "SC601", "installer " + relative + " of [" + name + "] is not on the medium");
                continue;
            }
            // Only a type with a non-empty CLASS is kept.
            if (!Trim(infClass).empty()) types_.push_back(INSTALLER_TYPE{Trim(infClass)});
        }
    }

    // Each comma-separated piece must match one of the run's OS defines, compared through
    // FoldName; empty pieces are skipped.
    void OsDefineFilter(const std::string& list, int line) {
        for (const std::string& piece : setup::commands::SplitCommaList(list)) {
            auto same = [&piece](const std::string& os) { return FoldName(os) == FoldName(piece); };
            if (!piece.empty() && std::none_of(run_.allOsDefines.begin(), run_.allOsDefines.end(), same))
                Report({run_.dataFile, line}, "SC603",
                       "OS filter names " + piece + ", which OS_DEFINE does not define");
        }
    }

    // Unlike OsDefineFilter, compares each piece with the part of an OS_DEFINE key before its
    // first '.', so a key XP.SP2 accepts the piece xp. With no OS_DEFINE section, every piece is
    // reported.
    void PlatformFilter(const std::string& list, int line) {
        const ScannedFile& data = run_.files.Scan(run_.dataFile);
        const SCANNED_SECTION* defines = data.FindSection("OS_DEFINE");
        for (const std::string& piece : setup::items::SplitList(list, ',', true)) {
            bool known = false;
            if (defines)
                for (const SCANNED_LINE& entry : defines->lines)
                    known = known || FoldName(entry.key.substr(0, entry.key.find('.'))) == FoldName(piece);
            if (!known)
                Report({run_.dataFile, line}, "SC603",
                       "UNSUPPORTED_OS names " + piece + ", which is no platform key of OS_DEFINE");
        }
    }

    // Registry, copy, delete and shortcut sections carry OS and language filters by name.
    void CommandFileFilters() {
        // Without a command file there are no filters to check.
        if (run_.commandFile.empty()) return;
        const ScannedFile& command = run_.files.Scan(run_.commandFile);
        for (const SCANNED_SECTION& section : command.Sections())
            for (const SCANNED_LINE& line : section.lines) {
                const std::string key = FoldName(line.key);
                const bool os = key == "SUPPORTED_OS" || key == "UNSUPPORTED_OS";
                const bool language = key == "SUPPORTED_LANG" || key == "UNSUPPORTED_LANG";
                // Checks only the four filter keys, and only when they have a value, in every
                // section of the command file, reached or not.
                if (!line.hasValue || (!os && !language)) continue;
                for (const std::string& piece : setup::commands::SplitCommaList(line.value)) {
                    if (piece.empty()) continue;
                    bool known = false;
                    // OS pieces are matched against the OS defines and language pieces against the
                    // medium's language abbreviations, both through FoldName.
                    if (os)
                        for (const std::string& define : run_.allOsDefines)
                            known = known || FoldName(define) == FoldName(piece);
                    else
                        for (const LANGUAGE_INFO& info : run_.languages)
                            known = known || FoldName(info.abbr) == FoldName(piece);
                    if (!known)
                        Report({run_.commandFile, line.line}, "SC603",
                               line.key + " names " + piece + ", which the medium does not define as " +
                                   (os ? "an OS define" : "a language abbreviation"));
                }
            }
    }

    // A missing section is reported at the data-file line that named it; an empty name, or no
    // command file, ends the check silently.
    void CommandFileSection(const std::string& name, int line, const char* what) {
        if (name.empty() || run_.commandFile.empty()) return;
        if (!run_.SectionExists(SetKind::Command, name)) {
            Report({run_.dataFile, line}, "SC205",
                   std::string(what) + " section [" + name + "] is not in the command file");
            return;
        }
        run_.Reach(SetKind::Command, name);
    }

    void CopySection(const std::string& name, const WHERE& where) {
        if (name.empty() || run_.commandFile.empty()) return;
        std::string section = name;
        // The last platform key whose suffixed section exists wins over the plain name: with keys
        // {A, B} and both [X.A] and [X.B] present, [X.B] is used. When neither exists, the report
        // names the plain name.
        for (const std::string& platform : run_.os ? run_.os->platformKeys : std::vector<std::string>{})
            if (run_.SectionExists(SetKind::Command, name + "." + platform)) section = name + "." + platform;
        if (!run_.SectionExists(SetKind::Command, section)) {
            Report(where, "SC205", "copy section [" + name + "] is not in the command file");
            return;
        }
        run_.Reach(SetKind::Command, section);
        std::string source;
        // A copy section without SOURCE is not checked further.
        if (!run_.Value(SetKind::Command, section, "SOURCE", source)) return;
        std::string relative;
        if (!FileExists(source, &relative))
            Report({run_.commandFile, run_.files.Scan(run_.commandFile).LineOf(section, "SOURCE")}, "SC601",
                   "copy source " + relative + " of [" + section + "] is not on the medium");
    }

    // The item is first recorded as unavailable; emplace leaves an existing entry as it is, so a
    // true set earlier is not reset. It is set true at the end only if no filter excludes the
    // current platform and something installable is found on the medium.
    void Item(const std::string& name, int line) {
        if (name.empty()) return;
        const WHERE listed{run_.dataFile, line};
        if (!run_.SectionExists(SetKind::Data, name)) {
            Report(listed, "SC206", "item section [" + name + "] does not exist");
            return;
        }
        run_.Reach(SetKind::Data, name);
        run_.itemAvailable.emplace(name, false);
        std::string languageMap;
        // An empty ITEM_LANG is ignored; otherwise its map section must exist.
        if (run_.Value(SetKind::Data, name, "ITEM_LANG", languageMap) && !Trim(languageMap).empty()) {
            if (run_.SectionExists(SetKind::Data, Trim(languageMap)))
                run_.Reach(SetKind::Data, Trim(languageMap));
            else
                Report(DataAt(name, "ITEM_LANG"), "SC206",
                       "language map [" + Trim(languageMap) + "] of item [" + name + "] does not exist");
        }
        std::string unsupported;
        const bool filtered = run_.Value(SetKind::Data, name, "UNSUPPORTED_OS", unsupported);
        if (filtered) PlatformFilter(unsupported, DataAt(name, "UNSUPPORTED_OS").line);
        bool available = true;
        // The item is unavailable when any platform key of the current OS is listed in
        // UNSUPPORTED_OS. With no current OS, the filter gets only its name check.
        if (filtered && run_.os)
            for (const std::string& platform : run_.os->platformKeys)
                if (setup::items::ListsPlatform(unsupported, platform)) available = false;

        std::string inf, infKey, command, commandKey, word;
        // A value counts only when it is non-empty after trimming. An INF file takes precedence:
        // the install program is checked only when there is no INF.
        const bool hasInf = PlatformValue(name, "INF_FILE", inf, infKey) && !Trim(inf).empty();
        const bool hasCommand = PlatformValue(name, "INST_CMD", command, commandKey) && !Trim(command).empty();
        std::string relative;
        if (hasInf) {
            if (!FileExists(inf, &relative)) {
                Report(DataAt(name, infKey), "SC601",
                       "INF file " + relative + " of item [" + name + "] is not on the medium");
                if (available) available = false;
            } else if (std::optional<std::string> path = run_.MediumPathOf(inf); path && run_.files.Find(*path)) {
                InfClass(name, infKey, *run_.files.Find(*path));
            }
        }
        if (!hasInf && hasCommand && !FileExists(command, &relative)) {
            Report(DataAt(name, commandKey), "SC601",
                   "install program " + relative + " of item [" + name + "] is not on the medium");
            available = false;
        }
        // With neither an INF nor an install program, the item has nothing to install.
        if (!hasInf && !hasCommand) available = false;
        // Missing uninstall and reinstall programs are reported but do not change availability.
        for (const char* key : {"UNINST_CMD", "REINST_CMD"}) {
            std::string value, usedKey;
            if (PlatformValue(name, key, value, usedKey) && !Trim(value).empty() && !FileExists(value, &relative))
                Report(DataAt(name, usedKey), "SC601",
                       std::string(key) + " " + relative + " of item [" + name + "] is not on the medium");
        }
        if (run_.Value(SetKind::Data, name, "DEFAULT_INST_TYPE", word)) {
            bool device = false;
            const std::string trimmed = Trim(word);
            // A result of 0 is taken as no check state; the word NO and device words are still
            // accepted.
            if (setup::items::DecodeCheckWord(trimmed, &device) == 0 && !setup::text::EqualsNoCase(trimmed, "NO") &&
                !device)
                Report(DataAt(name, "DEFAULT_INST_TYPE"), "SC605",
                       "DEFAULT_INST_TYPE \"" + trimmed + "\" is no check-state word: the item is never offered");
        }
        std::string copies;
        // Every listed copy section is checked, and all its reports point at the item's COPY_FILE
        // line.
        if (run_.Value(SetKind::Data, name, "COPY_FILE", copies))
            for (const std::string& copy : setup::items::SplitList(copies, ',', true))
                CopySection(copy, DataAt(name, "COPY_FILE"));
        if (available) run_.itemAvailable[name] = true;
    }

    // A failed read reports SC606 with the reader's description and skips the class match; class
    // names are compared ignoring case.
    void InfClass(const std::string& item, const std::string& key, const std::string& relative) {
        std::string infClass;
        const auto result = setup::items::ReadInfClass(run_.files.NativePath(relative).c_str(), infClass);
        if (result != setup::items::InfClassResult::kFound) {
            Report(DataAt(item, key), "SC606",
                   "INF file " + relative + ": " + setup::items::DescribeInfClassResult(result));
            return;
        }
        auto serves = [&infClass](const INSTALLER_TYPE& type) {
            return setup::text::EqualsNoCase(type.infClass, infClass);
        };
        if (std::none_of(types_.begin(), types_.end(), serves))
            Report(DataAt(item, key), "SC602",
                   "INF class " + infClass + " of " + relative + " has no usable installer type in ITEM_TYPE_INFO");
    }

    CheckRun& run_;
    std::vector<INSTALLER_TYPE> types_;
};

}  // namespace

void CheckItems(CheckRun& run) {
    ItemCheck(run).Run();
}

void CheckPages(CheckRun& run) {
    PageWalk(run).Run();
}

void ReportUnavailableItems(CheckRun& run) {
    // Reports only when run.FullRun() holds. Each item whose availability stayed false is reported
    // without scope, at the line LineOf gives for its section name.
    if (!run.FullRun()) return;
    for (const auto& [name, available] : run.itemAvailable)
        if (!available)
            run.sink.ReportUnscoped(
                run.dataFile, run.files.Scan(run.dataFile).LineOf(name), "SC604",
                "item [" + name + "] is available on no system: filtered out or its files are missing");
}

}  // namespace setup_check
