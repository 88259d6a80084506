#pragma once
// Questions to the spooler: is a printer, a driver or a port there.

namespace setup {

bool IsPrinterOrDriverInstalled(const char* name, bool byPrinter);
bool IsPortPresent(const char* portName);

}  // namespace setup
