#pragma once
// Printer queues for tests: Wine's PostScript driver under another name (its files lie in every
// prefix's driver folder) and a queue of that name on a port, as a driver installer leaves them.
#include <windows.h>
#include <winspool.h>

#include <string>

namespace test_support {

inline bool AddDemoDriver(const std::string& name) {
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(name.c_str());
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    return AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) != FALSE;
}

inline bool QueueExists(const std::string& name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) return false;
    ClosePrinter(printer);
    return true;
}

// A driver of that name and a queue named after it on the port, as a driver installer leaves.
inline bool AddDemoQueue(const std::string& name, const char* port = "FILE:") {
    if (!AddDemoDriver(name)) return false;
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(name.c_str());
    printer.pPortName = const_cast<char*>(port);
    printer.pDriverName = const_cast<char*>(name.c_str());
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (handle != nullptr) ClosePrinter(handle);  // Wine adds the queue yet may return none
    return QueueExists(name);
}

inline bool DeleteQueue(const std::string& name) {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &defaults)) return false;
    BOOL ok = DeletePrinter(printer);
    ClosePrinter(printer);
    return ok != FALSE;
}

}  // namespace test_support
