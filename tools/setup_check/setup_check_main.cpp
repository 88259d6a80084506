// setup-check: reports a medium's configuration faults. Exit code 0 no error, 1 errors,
// 2 the medium cannot be read or the command line is wrong.
#include "check_catalog.h"
#include "check_medium.h"
#include "cli_options.h"
#include "report_output.h"
#include "value_resolver.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Process exit codes; 2 serves both an unreadable medium and a command line that fails to parse.
constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitUnreadable = 2;

void Write(const std::string& text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int ListChecks() {
    for (const setup_check::CHECK_INFO& check : setup_check::AllChecks())
        std::printf("%s  %-7s  %s\n", check.code, setup_check::SeverityText(check.severity), check.summary);
    return kExitClean;
}

int Resolve(const setup_check::CLI_OPTIONS& options) {
    setup_check::RESOLVE_REQUEST request;
    request.what = options.resolve;
    // Only the first given OS and the first given language are passed on; any further ones are
    // ignored in this mode.
    if (!options.oses.empty()) request.os = options.oses.front();
    if (!options.languages.empty()) request.language = options.languages.front();
    std::string output, error;
    if (!setup_check::ResolveValue(options.folder, request, output, error)) {
        Write("setup-check: " + error + "\n", stderr);
        return kExitUnreadable;
    }
    Write(output, stdout);
    return kExitClean;
}

int Check(const setup_check::CLI_OPTIONS& options) {
    setup_check::CheckOptions check;
    check.oses = options.oses;
    check.languages = options.languages;
    check.presumedFiles = options.presumed;
    const setup_check::CheckResult result = setup_check::CheckMedium(options.folder, check);
    if (!result.readable) {
        Write("setup-check: " + result.error + "\n", stderr);
        return kExitUnreadable;
    }
    if (options.format == setup_check::OutputFormat::Sarif)
        Write(setup_check::SarifReport(result.diagnostics, options.folder), stdout);
    else
        Write(setup_check::TextReport(result.diagnostics), stdout);
    // The count line goes to stderr, so stdout holds only the report, text or SARIF.
    Write(setup_check::CountLine(result.diagnostics) + "\n", stderr);
    // A single error is enough for exit code 1; warnings and notes alone leave it at 0.
    for (const setup_check::Diagnostic& d : result.diagnostics)
        if (d.severity == setup_check::Severity::Error) return kExitErrors;
    return kExitClean;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0], the program name, is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    setup_check::CLI_OPTIONS options;
    std::string error;
    if (!setup_check::ParseCommandLine(args, options, error)) {
        // A parse failure prints the reason followed by the usage text.
        Write("setup-check: " + error + "\n" + setup_check::UsageText(), stderr);
        return kExitUnreadable;
    }
    // Listing checks takes precedence over resolving, which takes precedence over checking.
    if (options.listChecks) return ListChecks();
    if (!options.resolve.empty()) return Resolve(options);
    return Check(options);
}
