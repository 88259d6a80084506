#pragma once
// Collects the diagnostics of one check run. The same fault found for several systems or
// languages is one diagnostic; when it holds for only some of those checked, the message
// names them ("in GR, JP", "on XP, W10").
#include "check_medium.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace setup_check {

class DiagnosticSink {
public:
    // The system and language the following reports hold for; empty: all of them.
    void SetScope(std::string os, std::string language);
    // Several systems at once: what one walk finds holds for each of them.
    void SetScopes(std::vector<std::string> oses, std::string language);
    void SetScopeCounts(std::size_t oses, std::size_t languages);
    // The names of every system checked, so that a fault on most of them can name the others.
    void SetAllOses(std::vector<std::string> oses) { allOses_ = std::move(oses); }
    void Report(const std::string& file, int line, const char* code, std::string message);
    // Reports with the catalog's severity; `scoped` false ignores the current scope.
    void ReportUnscoped(const std::string& file, int line, const char* code, std::string message);
    std::vector<Diagnostic> Finish() const;

private:
    using Key = std::tuple<std::string, int, std::string, std::string>;  // file, line, code, message
    struct Scopes {
        std::set<std::string> oses;
        std::set<std::string> languages;
        bool unscoped = false;
    };
    std::map<Key, Scopes> found_;
    std::vector<std::string> oses_;
    std::vector<std::string> allOses_;
    std::string language_;
    std::size_t osCount_ = 0;
    std::size_t languageCount_ = 0;
};

}  // namespace setup_check
