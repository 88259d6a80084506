/*
 * Keeps one static table of every check, with its code, severity and one-line summary, and gives
 * it out as a span. FindCheck searches that table by code, and SeverityText turns a severity into
 * the word used in reports. The hundreds digit groups the codes: 1xx syntax, 2xx references, 3xx
 * commands, 4xx texts, 5xx pages, 6xx items and files, 7xx per-system notes. The table is a
 * function-local static, so it is built on the first call and lasts until the program ends.
 * Pointers from FindCheck and the span from AllChecks therefore stay valid for the whole run.
 */
#include "check_catalog.h"

namespace setup_check {

// Returns a view over the static array and does not copy it, so every caller sees the same entries
// in the same order.
std::span<const CHECK_INFO> AllChecks() {
    // Built once, on the first call. Entries appear in code order within each group, and that
    // order is the order the span yields.
    static const CHECK_INFO kChecks[] = {
        // Profile syntax.
        {"SC101", Severity::Warning, "line outside any section: Setup drops it"},
        {"SC102", Severity::Error, "section header without its closing ']': read as a key line of the section before"},
        {"SC103", Severity::Note, "section header repeated: its lines are merged into the first block"},
        {"SC104", Severity::Warning, "key repeated in a section: Setup reads only the first copy"},
        {"SC105", Severity::Error, "byte-order mark or UTF-16 text where Setup reads ANSI text"},
        {"SC106", Severity::Error, "bytes that are not valid in the file's code page (broken double-byte character)"},
        {"SC107", Severity::Error, "line longer than 4095 bytes: it and every line after it are dropped"},
        {"SC108", Severity::Error, "block comment never closed: the rest of the file is dropped"},
        {"SC109", Severity::Error, "file named by the start file is missing"},
        // References.
        {"SC201", Severity::Error, "page or dialog section that does not exist"},
        {"SC202", Severity::Error, "object section (OBJ_n) that does not exist"},
        {"SC203", Severity::Error,
         "section named by a page key (BASE_ON, fixed control, SEARCH_DLG ...) that does not exist"},
        {"SC204", Severity::Error, "font section that does not exist"},
        {"SC205", Severity::Error, "command, registry, copy, delete or shortcut section that does not exist"},
        {"SC206", Severity::Error, "item, installer-type or item language-map section that does not exist"},
        {"SC210", Severity::Error, "BASE_ON chain that comes back to itself"},
        {"SC211", Severity::Error, "command section that runs itself"},
        {"SC212", Severity::Warning, "page whose next page is itself"},
        {"SC220", Severity::Note, "section that nothing reaches"},
        // Commands.
        {"SC301", Severity::Error, "unknown command type: Setup runs nothing for it"},
        {"SC302", Severity::Error, "command without a parameter it needs"},
        {"SC303", Severity::Warning, "command parameter that the command does not use"},
        {"SC304", Severity::Error, "command parameter that should be a number is not one"},
        {"SC305", Severity::Error, "command names a page that does not exist"},
        {"SC306", Severity::Warning, "setup-type word that Setup does not know (writes 0)"},
        {"SC307", Severity::Error, "registry section without KEYNAME: CT_ADDREG and CT_DELREG fail"},
        {"SC308", Severity::Warning, "registry VALUE line without a value name: nothing is written"},
        // Texts.
        {"SC401", Severity::Error, "%NAME% string reference that does not resolve"},
        {"SC402", Severity::Error, "@KEY@ message reference that does not resolve"},
        {"SC403", Severity::Error, "$MACRO$ that Setup does not know"},
        {"SC404", Severity::Warning, "formatted text whose %s count differs from the values Setup passes"},
        {"SC405", Severity::Warning, "text probably too long for its control"},
        // Pages.
        {"SC501", Severity::Error, "page section whose name is no page kind"},
        {"SC502", Severity::Warning, "NUM_OF_OBJ disagrees with the OBJ_n keys present"},
        {"SC503", Severity::Warning, "object section whose name is no object kind: ignored"},
        {"SC504", Severity::Error, "rectangle, position or size that is not numbers or not a rectangle"},
        {"SC505", Severity::Error, "colour that is not three numbers from 0 to 255"},
        {"SC506", Severity::Warning, "font height that is no usable height"},
        {"SC507", Severity::Warning, "control outside its page's DLG_RECT"},
        {"SC508", Severity::Warning, "control overlapping another control of the page"},
        {"SC509", Severity::Error, "bitmap that the resource module does not hold"},
        {"SC510", Severity::Warning, "resource module missing or unreadable: bitmaps not checked"},
        // Items and files.
        {"SC601", Severity::Error, "file named by an item, installer type, copy section or object is missing"},
        {"SC602", Severity::Error, "INF class that no installer type serves"},
        {"SC603", Severity::Warning, "OS or language filter naming a system or language the medium does not define"},
        {"SC604", Severity::Warning, "item that no system and language makes available"},
        {"SC605", Severity::Warning, "check-state word that Setup does not know (reads as NO)"},
        {"SC606", Severity::Error, "INF file without a [Version] Class"},
        // Per system.
        {"SC701", Severity::Note, "section variants in force for a system"},
        {"SC702", Severity::Note, "key that only some systems get"},
    };
    // The array converts to a span that carries its own element count, so callers never need a
    // separate size.
    return kChecks;
}

// Linear search over the catalog, which holds a few dozen entries. If two entries shared a code,
// the first one would win.
const CHECK_INFO* FindCheck(std::string_view code) {
    // The comparison is exact and case-sensitive: "SC101" matches, but "sc101" and " SC101" give
    // null.
    for (const CHECK_INFO& check : AllChecks())
        if (code == check.code) return &check;
    return nullptr;
}

// Gives the lowercase word that reports print for a severity.
const char* SeverityText(Severity severity) {
    // Each of the three enumerators returns inside the switch.
    switch (severity) {
        case Severity::Note:
            return "note";
        case Severity::Warning:
            return "warning";
        case Severity::Error:
            return "error";
    }
    // Reached only by a value outside the three enumerators, for example one cast from an integer;
    // such a value is reported as "error".
    return "error";
}

}  // namespace setup_check
