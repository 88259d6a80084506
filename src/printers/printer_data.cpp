/*
 * Resets a record to a default-constructed one, refusing a null pointer.
 */
#include "printers/printer_data.h"

namespace setup {

bool ClearPrinterRecord(PRINTER_DATA* record) {
    if (record == nullptr) return false;
    *record = PRINTER_DATA{};
    return true;
}

}  // namespace setup
