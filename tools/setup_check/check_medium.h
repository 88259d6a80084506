#pragma once
// setup-check: finds the configuration faults of an installation medium before it ships, by
// reading the medium as Setup reads it (the same text core) for every system and language.
#include <string>
#include <vector>

namespace setup_check {

enum class Severity { Note, Warning, Error };

struct Diagnostic {
    std::string file;  // relative to the medium folder, "/" separators
    int line = 0;      // 1-based; 0 when the fault has no line (a missing file)
    Severity severity = Severity::Error;
    std::string code;  // stable check code, "SC101" ...
    std::string message;
};

struct CheckOptions {
    std::vector<std::string> oses;    // OS defines to check; empty: every one the medium defines
    std::vector<unsigned> languages;  // language ids; empty: every one the medium lists
    // Files taken as present although the medium folder lacks them ("data/Kxrun.dll"): the
    // programs a build adds beside the medium's own files.
    std::vector<std::string> presumedFiles;
};

struct CheckResult {
    bool readable = false;  // false: no start file or no folder; `error` says why
    std::string error;
    std::vector<Diagnostic> diagnostics;  // sorted by file, line, code
};

CheckResult CheckMedium(const std::string& mediumFolder, const CheckOptions& options);

const char* SeverityText(Severity severity);

}  // namespace setup_check
