// The whole-list steps of the post-install sequence. A failing record is logged by the
// spooler operation and the step goes on with the next one.
#include "common/log.h"
#include "printers/my_printer.h"

const PRINTER_DATA* CMyPrinter::LastInstalledDefault() const {
    for (int i = count_ - 1; i >= 0; --i)
        if (printers_[i].isDefault && printers_[i].isInstalled) return &printers_[i];
    return nullptr;
}

bool CMyPrinter::ApplyDefaultPrinter(bool byPrinterName) {
    const PRINTER_DATA* record = LastInstalledDefault();
    if (record == nullptr) return false;
    if (byPrinterName) {
        MySetDefaultPrinter(record->printerName.c_str());
        return true;
    }
    // Copies: the package step below may log and take long, the record stays as it is.
    const std::string queue = record->driverName;
    const std::string inf = record->infPath;
    MySetDefaultPrinter(queue.c_str());
    InstallOemInf(inf.c_str());
    return true;
}

bool CMyPrinter::ApplyPrinterShares() {
    for (const PRINTER_DATA& record : Records())
        if (record.isShared && record.isInstalled && !record.shareName.empty())
            MySharePrinter(record.driverName.c_str(), record.shareName.c_str());
    return true;
}

bool CMyPrinter::ApplyPrinterPorts() {
    for (const PRINTER_DATA& record : Records()) {
        if (!record.setPort) continue;
        if (!MySetPrinterPort(record.driverName.c_str(), record.portName.c_str()))
            LogWrite("Set %s printer port to %s => fail", record.driverName.c_str(), record.portName.c_str());
    }
    return true;
}

bool CMyPrinter::ApplyPrinterNames() {
    for (const PRINTER_DATA& record : Records())
        if (record.isInstalled && !record.printerName.empty())
            MySetPrinterName(record.driverName.c_str(), record.printerName.c_str());
    return true;
}

bool CMyPrinter::DiagnosePrinters() {
    for (const PRINTER_DATA& record : Records())
        if (record.isInstalled) environment_.DiagnosisEx(record.printerName);
    return true;
}
