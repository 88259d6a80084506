#pragma once
// One printer of the configuration: what its driver item asks for and what became of it.
// Filled by the item side (one record per printer-driver item, at most kMaxPrinters) and
// copied whole. No platform header: the text core builds natively too.
#include <string>

// Texts of the records are values of at most kPrinterTextLimit - 1 characters.
inline constexpr std::size_t kPrinterTextLimit = 16384;
inline constexpr int kMaxPrinters = 10;

struct PRINTER_DATA {
    std::string driverName;   // DRIVER_NAME; also the queue's name until it gets its final one
    std::string printerName;  // PRINTER_NAME: the queue's final name
    std::string shareName;    // SHARE_NAME
    std::string infPath;      // the item's INF as it lies in the installation directory
    std::string portName;     // the port to give the queue (the current port until one is chosen)
    unsigned char isDefault = 0;
    unsigned char isShared = 0;
    unsigned char isInstalled = 0;  // installed in this run
    unsigned char setPort = 0;      // portName must be applied to the queue
    int listIndex = -1;             // slot in the list, 0..9; -1 when cleared
    int itemIndex = -1;             // index of the source item in the item list; -1 when cleared
};

namespace setup {
// A cleared record: texts empty, flags 0, both indexes -1. False for a null record.
bool ClearPrinterRecord(PRINTER_DATA* record);
}  // namespace setup
