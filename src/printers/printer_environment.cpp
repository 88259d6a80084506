/*
 * Answers the printer code's environment questions from the run's global object: each text and
 * option getter forwards to the CGlobal member of the same name, the running system comes from
 * GetOsCode, and diagnosis is handed to the global modules with the manufacturer, model and
 * VID/PID.
 */
#include "printers/printer_environment.h"

#include "environment/global.h"
#include "environment/os_version.h"

std::string GlobalPrinterEnvironment::Manufacturer() const { return global_.Manufacturer(); }
std::string GlobalPrinterEnvironment::Model() const { return global_.Model(); }
std::string GlobalPrinterEnvironment::VidPid() const { return global_.VidPid(); }
std::string GlobalPrinterEnvironment::SetupFolder() const { return global_.SetupFolder(); }
std::string GlobalPrinterEnvironment::InstallDir() const { return global_.InstallDir(); }
std::string GlobalPrinterEnvironment::InfDir() const { return global_.InfDir(); }
std::string GlobalPrinterEnvironment::SystemDir() const { return global_.SystemDir(); }
bool GlobalPrinterEnvironment::SetSourcePathOption() const { return global_.SetSourcePathOption(); }

setup::OsCode GlobalPrinterEnvironment::RunningOs() const {
    setup::OsCode os;
    // On failure a value-initialized OsCode is returned rather than a partly filled one.
    if (!setup::GetOsCode(&os.code, &os.family)) return {};
    return os;
}

void GlobalPrinterEnvironment::DiagnosisEx(const std::string& printerName) const {
    // The manufacturer, model and VID/PID are read afresh from the global object for each call.
    global_.Modules().DiagnosisEx(global_.Manufacturer().c_str(), printerName.c_str(), global_.Model().c_str(),
                                  global_.VidPid().c_str(), 0);
}
