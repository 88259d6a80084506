#pragma once
// The command line of setup-check.
#include <string>
#include <vector>

namespace setup_check {

enum class OutputFormat { Text, Sarif };

struct CLI_OPTIONS {
    OutputFormat format = OutputFormat::Text;
    std::vector<std::string> oses;
    std::vector<unsigned> languages;
    std::vector<std::string> presumed;  // --presume: files the build adds beside the medium
    bool listChecks = false;
    std::string resolve;  // SECTION.KEY
    std::string folder;
};

// False with `error` for a malformed command line.
bool ParseCommandLine(const std::vector<std::string>& args, CLI_OPTIONS& options, std::string& error);
const char* UsageText();

}  // namespace setup_check
