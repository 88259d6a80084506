/*
 * Opens the medium folder, reads its layout, requires at least one system to check, then runs
 * every check and returns the diagnostics the sink sorted. An error text without readable means
 * the medium could not be read at all.
 */
#include "check_medium.h"

#include "check_run.h"
#include "diagnostic_sink.h"
#include "medium_files.h"

namespace setup_check {

CheckResult CheckMedium(const std::string& mediumFolder, const CheckOptions& options) {
    CheckResult result;
    MediumFiles files;
    if (!files.Open(mediumFolder, options.presumedFiles, result.error)) return result;
    DiagnosticSink sink;
    CheckRun run(files, options, sink);
    if (!run.ReadLayout(result.error)) return result;
    // ReadOsDefines adds a placeholder when the medium defines no system, so this list is empty
    // only when the requested systems filter out every define.
    if (run.oses.empty()) {
        result.error = "none of the systems asked for is an OS define of this medium";
        return result;
    }
    result.readable = true;
    // Without any usable language the result stays readable, and it holds only what ReadLayout
    // reported, such as missing files.
    if (!run.languages.empty()) run.Run();
    result.diagnostics = sink.Finish();
    return result;
}

}  // namespace setup_check
