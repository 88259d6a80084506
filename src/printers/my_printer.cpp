/*
 * Builds the printer object with its own API table, environment and SetupAPI calls, or with
 * injected ones; both clear the records and store the default printer at start.
 */
#include "printers/my_printer.h"

#include "common/api_function.h"

// Members are built in declaration order, so ownApi_ exists before ownCalls_ takes it and the
// references bind after both owners.
CMyPrinter::CMyPrinter(CGlobal& global)
    : ownApi_(std::make_unique<CAPIFunction>()),
      ownEnvironment_(std::make_unique<GlobalPrinterEnvironment>(global)),
      ownCalls_(std::make_unique<SystemDriverPackageCalls>(*ownApi_)),
      environment_(*ownEnvironment_),
      calls_(*ownCalls_) {
    // Bound before any SetupAPI call goes through calls_.
    ownApi_->Bind();
    ClearPrinterData();
    MyGetDefaultPrinter(&defaultAtStart_);
}

CMyPrinter::CMyPrinter(PrinterEnvironment& environment, DriverPackageCalls& calls)
    : environment_(environment), calls_(calls) {
    ClearPrinterData();
    MyGetDefaultPrinter(&defaultAtStart_);
}

CMyPrinter::~CMyPrinter() = default;
