/*
 * Assembles the installer's command lines from a record, each value wrapped in double quotes as it
 * stands.
 */
#include "printers/printer_command_line.h"

namespace setup {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string BuildInstallParam(const PRINTER_DATA& record, const std::string& model, const std::string& vidPid,
                              const std::string& languageAbbr) {
    std::string line = Quoted(record.infPath);
    line += " /M" + Quoted(model);
    line += " /V" + Quoted(vidPid);
    line += " /L" + Quoted(languageAbbr);
    line += " /N" + Quoted(record.printerName);
    // /D and /S appear only when the record's flags are set; the share name is ignored when
    // sharing is off.
    if (record.isDefault) line += " /D";
    if (record.isShared) line += " /S" + Quoted(record.shareName);
    // Example: setPort 0 gives /P"FILE:" even when portName holds the current port.
    line += " /P" + Quoted(record.setPort ? record.portName : std::string("FILE:"));
    return line;
}

std::string BuildUninstallParam(const PRINTER_DATA& record) { return Quoted(record.infPath) + " /U"; }

}  // namespace setup
