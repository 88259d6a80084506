/*
 * Merges reports that share file, line, code and message into one entry of an ordered map, and
 * collects the systems and languages named by the scope current at each report. SetScope or
 * SetScopes sets the scope for the reports that follow. SetScopeCounts and SetAllOses tell Finish
 * how many were checked. Finish turns each entry into a Diagnostic whose message gains an "(in
 * ...)" or "(on ...)" suffix only when the fault held for part of what was checked.
 */
#include "diagnostic_sink.h"

#include "check_catalog.h"

#include <algorithm>

namespace setup_check {
namespace {

// Joins in the set's sorted order, e.g. {JP, GR} gives "GR, JP"; an empty set gives an empty
// string.
std::string JoinNames(const std::set<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace

// An empty os leaves the system list empty rather than holding one empty name.
void DiagnosticSink::SetScope(std::string os, std::string language) {
    std::vector<std::string> oses;
    if (!os.empty()) oses.push_back(std::move(os));
    SetScopes(std::move(oses), std::move(language));
}

void DiagnosticSink::SetScopes(std::vector<std::string> oses, std::string language) {
    oses_ = std::move(oses);
    language_ = std::move(language);
}

void DiagnosticSink::SetScopeCounts(std::size_t oses, std::size_t languages) {
    osCount_ = oses;
    languageCount_ = languages;
}

void DiagnosticSink::Report(const std::string& file, int line, const char* code, std::string message) {
    Scopes& scopes = found_[Key{file, line, code, std::move(message)}];
    scopes.oses.insert(oses_.begin(), oses_.end());
    if (!language_.empty()) scopes.languages.insert(language_);
    // A report made with no scope holds everywhere, so the entry is marked unscoped and Finish
    // adds no suffix, even if scoped reports of the same key were merged into it.
    if (oses_.empty() && language_.empty()) scopes.unscoped = true;
}

void DiagnosticSink::ReportUnscoped(const std::string& file, int line, const char* code, std::string message) {
    found_[Key{file, line, code, std::move(message)}].unscoped = true;
}

std::vector<Diagnostic> DiagnosticSink::Finish() const {
    std::vector<Diagnostic> out;
    out.reserve(found_.size());
    for (const auto& [key, scopes] : found_) {
        Diagnostic d;
        d.file = std::get<0>(key);
        d.line = std::get<1>(key);
        d.code = std::get<2>(key);
        d.message = std::get<3>(key);
        const CHECK_INFO* check = FindCheck(d.code);
        // A code unknown to the catalog is reported as an error.
        d.severity = check ? check->severity : Severity::Error;
        if (!scopes.unscoped) {
            if (!scopes.languages.empty() && scopes.languages.size() < languageCount_)
                d.message += " (in " + JoinNames(scopes.languages) + ")";
            // With 5 systems checked, a fault on 4 of them whose one other system is W10 reads "on
            // every system but W10"; a fault on 2 of the 5 names those 2. With no allOses_, the
            // systems found are always named.
            if (!scopes.oses.empty() && scopes.oses.size() < osCount_) {
                std::set<std::string> others;
                for (const std::string& os : allOses_)
                    if (!scopes.oses.count(os)) others.insert(os);
                if (!others.empty() && others.size() < scopes.oses.size())
                    d.message += " (on every system but " + JoinNames(others) + ")";
                else
                    d.message += " (on " + JoinNames(scopes.oses) + ")";
            }
        }
        out.push_back(std::move(d));
    }
    // The map already orders by file, line, code, message.
    return out;
}

}  // namespace setup_check
