/*
 * Turns a list of diagnostics into report text in two forms, plain lines and a SARIF log, plus a
 * summary count line. The plain form puts each diagnostic's file, line, severity word, code and
 * message on one line. The SARIF form lists every check from the catalog as a rule and every
 * diagnostic as a result. Each result's file becomes a URI relative to the MEDIUM base, whose
 * description is the medium folder. Neither form sorts or filters: diagnostics appear in the order
 * given.
 */
#include "report_output.h"

#include "check_catalog.h"
#include "json_text.h"

namespace setup_check {
namespace {

// The file's path as a URI reference: "/" kept, every byte outside the unreserved set escaped.
std::string UriOf(const std::string& file) {
    // Each escaped byte becomes '%' and two upper-case hex digits, high nibble first. A space
    // (0x20) becomes %20, and a backslash becomes %5C rather than being turned into '/'.
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : file) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Adds an "s" for every count but 1, so 0 gives "0 errors".
std::string Plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

std::string TextReport(const std::vector<Diagnostic>& diagnostics) {
    std::string out;
    for (const Diagnostic& d : diagnostics)
        out += d.file + ":" + std::to_string(d.line) + ": " + SeverityText(d.severity) + ": [" + d.code + "] " +
               d.message + "\n";
    return out;
}

std::string CountLine(const std::vector<Diagnostic>& diagnostics) {
    std::size_t counts[3] = {};
    // The severity's numeric value indexes the array: index 2 is printed as errors, 1 as warnings
    // and 0 as notes, so the enumerators must keep those values.
    for (const Diagnostic& d : diagnostics) ++counts[static_cast<int>(d.severity)];
    return Plural(counts[2], "error") + ", " + Plural(counts[1], "warning") + ", " + Plural(counts[0], "note");
}

std::string SarifReport(const std::vector<Diagnostic>& diagnostics, const std::string& mediumFolder) {
    std::string out =
        "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n";
    out += "  \"runs\": [\n    {\n      \"tool\": {\n        \"driver\": {\n          \"name\": \"setup-check\",\n";
    out += "          \"rules\": [";
    // The first entry gets only a line break and each later one a comma first, so no trailing
    // comma appears; with no entries the array stays empty.
    bool first = true;
    for (const CHECK_INFO& check : AllChecks()) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "            {\"id\": " + JsonString(check.code) +
               ", \"shortDescription\": {\"text\": " + JsonString(check.summary) +
               "}, \"defaultConfiguration\": {\"level\": \"" + SeverityText(check.severity) + "\"}}";
    }
    out += "\n          ]\n        }\n      },\n";
    out += "      \"originalUriBaseIds\": {\"MEDIUM\": {\"description\": {\"text\": " + JsonString(mediumFolder) +
           "}}},\n";
    out += "      \"results\": [";
    first = true;
    for (const Diagnostic& d : diagnostics) {
        out += first ? "\n" : ",\n";
        first = false;
        out +=
            "        {\"ruleId\": " + JsonString(d.code) + ", \"level\": \"" + SeverityText(d.severity) +
            "\", \"message\": {\"text\": " + JsonString(d.message) +
            "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " + JsonString(UriOf(d.file)) +
            ", \"uriBaseId\": \"MEDIUM\"}";
        // A line of 0 or less leaves out the region, so the result points at the whole file.
        if (d.line > 0) out += ", \"region\": {\"startLine\": " + std::to_string(d.line) + "}";
        out += "}}]}";
    }
    out += "\n      ]\n    }\n  ]\n}\n";
    return out;
}

}  // namespace setup_check
