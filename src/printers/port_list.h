#pragma once
// Lists of names handed on as one text: each name followed by a NUL, within a caller's
// buffer size (the pages pass 16384 bytes). No platform header.
#include <cstddef>
#include <string>
#include <string_view>

namespace setup {

// Appends name and its NUL when the whole list then still fits in `limit` bytes; false (and
// the list unchanged) when it would not.
bool AppendToNameList(std::string& list, std::string_view name, std::size_t limit);

// Serial ports are no choice for a printer: any name that, upper-cased, contains "COM"
// ("COM1:", "Comm2").
bool IsSerialPortName(std::string_view name);

}  // namespace setup
