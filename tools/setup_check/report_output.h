#pragma once
// The two forms of a check report: one line per diagnostic, and SARIF 2.1.0.
#include "check_medium.h"

#include <string>
#include <vector>

namespace setup_check {

// "file:line: error|warning|note: [code] message" lines, each ended by a line break.
std::string TextReport(const std::vector<Diagnostic>& diagnostics);
// A SARIF 2.1.0 log with one run; `mediumFolder` becomes the run's source root.
std::string SarifReport(const std::vector<Diagnostic>& diagnostics, const std::string& mediumFolder);
// "2 errors, 1 warning, 3 notes".
std::string CountLine(const std::vector<Diagnostic>& diagnostics);

}  // namespace setup_check
