#pragma once
// What the printer object needs of the run-time environment, as a narrow interface so that
// tests can pose as another Windows or another model. GlobalPrinterEnvironment answers from
// the run's CGlobal (read at each call: the destination can change while the run goes on).
#include "environment/os_code.h"

#include <string>

class CGlobal;

class PrinterEnvironment {
public:
    virtual ~PrinterEnvironment() = default;
    virtual std::string Manufacturer() const = 0;  // PROGRAM_INFO MFG
    virtual std::string Model() const = 0;         // MDL
    virtual std::string VidPid() const = 0;        // VIDPID
    virtual std::string SetupFolder() const = 0;   // folder of the running Setup
    virtual std::string InstallDir() const = 0;    // "<destination>\Install"
    virtual std::string InfDir() const = 0;        // the system's INF folder
    virtual std::string SystemDir() const = 0;
    virtual bool SetSourcePathOption() const = 0;  // OPTION SET_SOURCE_PATH
    // OS code and family of the running system (family 10 9x, 15 NT 3/4, 17 2000 and later);
    // both 0 when the version cannot be read.
    virtual setup::OsCode RunningOs() const = 0;
    // The diagnosis module's DiagnosisEx for one printer; its answer is not used.
    virtual void DiagnosisEx(const std::string& printerName) const = 0;
};

class GlobalPrinterEnvironment : public PrinterEnvironment {
public:
    explicit GlobalPrinterEnvironment(CGlobal& global) : global_(global) {}
    std::string Manufacturer() const override;
    std::string Model() const override;
    std::string VidPid() const override;
    std::string SetupFolder() const override;
    std::string InstallDir() const override;
    std::string InfDir() const override;
    std::string SystemDir() const override;
    bool SetSourcePathOption() const override;
    setup::OsCode RunningOs() const override;
    void DiagnosisEx(const std::string& printerName) const override;

private:
    CGlobal& global_;
};
