#pragma once
// The driver models an INF offers, in the order its [Manufacturer] section lists them, as
// the stand-in printer-driver installer needs them: ANSI, UTF-8 or UTF-16 (with byte-order
// mark) text, ";" comments, %token% names from [Strings].
#include <string>
#include <vector>

namespace prndrv {

// Empty when the file cannot be read or lists no model; the reason goes to `error`.
std::vector<std::string> ReadInfModels(const std::string& infPath, std::string& error);

}  // namespace prndrv
