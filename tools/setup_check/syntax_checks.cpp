// Faults of the profile text itself, which the reader passes over without a word.
#include "check_run.h"
#include "code_page_bytes.h"

#include <map>
#include <set>

namespace setup_check {
namespace {

// Keys a section may repeat on purpose: parameter lines gathered one by one, registry
// values, copy lines, the lines of command sections and (in the command file) delete lines,
// whose keys need only hold FILE or DIRECTORY.
bool MayRepeat(const std::string& foldedKey, bool commandFile) {
    // Keys arrive folded to upper case, so "inst_param" matches. Any key starting with CT_ is
    // repeatable anywhere. In the command file any key containing FILE or DIRECTORY is repeatable
    // too, so DELETE_FILE may repeat there but gives SC104 in other files.
    static const std::set<std::string> kRepeatable = {"INST_PARAM",  "UNINST_PARAM",  "REINST_PARAM",
                                                      "INST_PARAM2", "UNINST_PARAM2", "REINST_PARAM2",
                                                      "VALUE",       "FILE",          "DIRECTORY"};
    if (kRepeatable.count(foldedKey) || foldedKey.rfind("CT_", 0) == 0) return true;
    return commandFile &&
           (foldedKey.find("FILE") != std::string::npos || foldedKey.find("DIRECTORY") != std::string::npos);
}

// Turns each fault the scanner recorded into a diagnostic, in the scanner's order; both
// byte-order-mark kinds share code SC105.
void ReportFaults(CheckRun& run, const std::string& file, const ScannedFile& scanned) {
    for (const SCAN_FAULT& fault : scanned.Faults()) {
        switch (fault.fault) {
            case ScanFault::OutsideSection:
                run.sink.Report(file, fault.line, "SC101", "line \"" + fault.text + "\" stands before any section");
                break;
            case ScanFault::OpenHeader:
                run.sink.Report(file, fault.line, "SC102",
                                "\"" + fault.text + "\" lacks its closing ']': it is a key line, not a section");
                break;
            case ScanFault::ByteOrderMark:
                run.sink.Report(file, fault.line, "SC105",
                                "UTF-8 byte-order mark: the first line is not read as written");
                break;
            case ScanFault::Utf16:
                run.sink.Report(file, fault.line, "SC105", "UTF-16 text: Setup reads ANSI text and finds nothing here");
                break;
            case ScanFault::LongLine:
                run.sink.Report(file, fault.line, "SC107",
                                "line longer than 4095 bytes: it and the rest of the file are dropped");
                break;
            case ScanFault::OpenBlockComment:
                run.sink.Report(file, fault.line, "SC108", "\"/*\" is never closed: the rest of the file is dropped");
                break;
        }
    }
}

void ReportRepeats(CheckRun& run, const std::string& file, const ScannedFile& scanned) {
    // The command file is recognised by exact path equality with run.commandFile, which turns on
    // MayRepeat's extra rule.
    const bool commandFile = file == run.commandFile;
    for (const SCANNED_SECTION& section : scanned.Sections()) {
        // Every later header of a section's name is reported on its own line, pointing back to the
        // first header's line.
        for (int line : section.repeatedAt)
            run.sink.Report(file, line, "SC103",
                            "section [" + section.name + "] repeated (first at line " + std::to_string(section.line) +
                                "): its lines are merged");
        // A fresh map per section, so the same key in two sections is no repeat. All merged blocks
        // of one name share it, because the scan keeps them in one section.
        std::map<std::string, int> first;
        for (const SCANNED_LINE& line : section.lines) {
            // Lines without "=" have no key that could repeat.
            if (!line.hasValue) continue;
            const std::string key = FoldName(line.key);
            auto [at, inserted] = first.emplace(key, line.line);
            if (inserted || MayRepeat(key, commandFile)) continue;
            run.sink.Report(file, line.line, "SC104",
                            "key " + line.key + " of [" + section.name + "] repeated: Setup reads the one at line " +
                                std::to_string(at->second));
        }
    }
}

}  // namespace

void CheckSyntax(CheckRun& run) {
    std::set<std::string> done;
    auto check = [&run, &done](const std::string& file, unsigned codePage) {
        // Each file is checked once, names compared folded, so a file named by several languages
        // or roles is reported once; an empty name is a file that is not configured.
        if (file.empty() || !done.insert(FoldName(file)).second) return;
        const ScannedFile& scanned = run.files.Scan(file);
        // A configured file that is not there gets no syntax diagnostics here.
        if (!scanned.Exists()) return;
        ReportFaults(run, file, scanned);
        ReportRepeats(run, file, scanned);
        BAD_BYTES bad;
        // A false result is taken to mean `bad` holds the offset and line of the first offending
        // byte.
        if (!FindInvalidBytes(scanned.Bytes(), codePage, bad))
            run.sink.Report(
                file, bad.line, "SC106",
                "byte 0x" +
                    [&] {
                        static const char* kHex = "0123456789ABCDEF";
                        // The byte is printed as two upper-case hex digits, so 0x81 reads "81".
                        const unsigned char c = static_cast<unsigned char>(scanned.Bytes()[bad.offset]);
                        return std::string{kHex[c >> 4], kHex[c & 15]};
                    }() +
                    " at offset " + std::to_string(bad.offset) + " is no valid character of code page " +
                    std::to_string(codePage));
    };
    // Only string files are checked against their language's code page; the other files pass 0.
    check(run.dataFile, 0);
    check(run.commandFile, 0);
    for (const LANGUAGE_INFO& language : run.languages) {
        check(language.configureFile, 0);
        check(language.stringFile, language.codePage);
    }
}

}  // namespace setup_check
