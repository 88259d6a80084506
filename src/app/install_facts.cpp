/*
 * Writes this installation's facts as values under the Installing key in HKEY_LOCAL_MACHINE, one
 * value per fact. A failed write does not stop the rest: failures are counted, logged once at the
 * end, and make the result false. The system value goes through OsVersionClass, which reduces the
 * family from GetOsCode to a class of 1 to 3.
 */
#include "app/install_facts.h"

#include "common/log.h"
#include "common/win32_result.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

// 1 Windows 9x, 2 NT 3.x/4.0, 3 later systems.
unsigned long OsVersionClass() {
    // Family 10 gives 1 and family 15 gives 2. Any other family gives 3, including a family that
    // GetOsCode leaves at 0.
    unsigned long code = 0;
    unsigned long family = 0;
    setup::GetOsCode(&code, &family);
    if (family == 10) return 1;
    if (family == 15) return 2;
    return 3;
}

}  // namespace

bool RecordInstallationFacts(const CGlobal& global) {
    // A MAIN_ONLY run writes nothing and still reports success.
    if (global.MainOnly()) return true;
    const char* root = global.InstallingRoot().c_str();
    // An empty key path fails before any value is written.
    if (*root == '\0') return false;
    unsigned long failed = 0;
    // Each helper adds to failed instead of returning, so every value is attempted. For example,
    // two refused writes log "2 values could not be written" and return false.
    auto text = [&](const char* name, const std::string& value) {
        if (setup::Failed(CRegistry::SetValue(root, name, value.c_str(), HKEY_LOCAL_MACHINE))) ++failed;
    };
    auto number = [&](const char* name, unsigned long value) {
        if (setup::Failed(CRegistry::SetValue(root, name, value, HKEY_LOCAL_MACHINE))) ++failed;
    };
    text("MFG", global.Manufacturer());
    text("MDL", global.Model());
    text("VIDPID", global.VidPid());
    // The same text as VIDPID: readers of Printer_Port have always found it there.
    text("Printer_Port", global.VidPid());
    text("Program_Name", global.ProgramName());
    number("LangCode", global.LanguageId());
    text("LangAbbr", global.LanguageAbbrText());
    text("Dest_Dir", global.Expand(global.Destination()));
    text("Win_Dir", global.WindowsDir());
    text("Temp_Dir", global.TempDir());
    text("STR_FILE", global.StringFilePath());
    number("OS_Ver", OsVersionClass());
    if (failed != 0) LogWrite("Record installation information: %lu values could not be written", failed);
    return failed == 0;
}
