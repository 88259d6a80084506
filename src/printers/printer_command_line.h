#pragma once
// The command lines with which the maker's installer module installs and removes the printer
// of a driver item. Text only: the caller finds the record and the model facts.
#include "printers/printer_data.h"

#include <string>

namespace setup {

// "\"inf\" /M\"model\" /V\"vidpid\" /L\"abbr\" /N\"printer\"[ /D][ /S\"share\"] /P\"port\"";
// the port is "FILE:" unless the record's port is to be set.
std::string BuildInstallParam(const PRINTER_DATA& record, const std::string& model, const std::string& vidPid,
                              const std::string& languageAbbr);
// "\"inf\" /U".
std::string BuildUninstallParam(const PRINTER_DATA& record);

}  // namespace setup
