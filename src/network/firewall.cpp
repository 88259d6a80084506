// The system firewall is stopped while printers are searched for, when the model asks for it.
#include "network/net_printer.h"

#include "environment/global.h"
#include "fileops/services.h"

#include <windows.h>

namespace {

constexpr unsigned long kOsCodeXp = 14;
constexpr unsigned long kOsCodeVista = 18;

// Windows XP's firewall service, and that of Vista and later; other systems have none.
const char* FirewallService(unsigned long osCode) {
    if (osCode == kOsCodeXp) return "SharedAccess";
    if (osCode >= kOsCodeVista) return "mpssvc";
    return nullptr;
}

}  // namespace

bool CMyNetPrinter::StopFirewall(bool stop) {
    const char* service = FirewallService(OsCode());
    if (!stop) {
        if (service) {
            unsigned long state = 0;
            setup::StartServiceAndWait(service, &state);
        }
        return true;
    }
    if (!service || !global_.StopFirewall()) return false;
    unsigned long state = 0;
    if (setup::QueryServiceState(service, &state) != ERROR_SUCCESS || state != SERVICE_RUNNING) return false;
    return setup::StopServiceAndWait(service, &state) == ERROR_SUCCESS;
}
