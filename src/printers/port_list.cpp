/*
 * Builds NUL-separated name lists within a byte limit and spots serial ports by "COM" in any
 * letter case.
 */
#include "printers/port_list.h"

#include "common/ansi_text.h"

namespace setup {

bool AppendToNameList(std::string& list, std::string_view name, std::size_t limit) {
    // The + 1 counts the name's NUL; a list that ends exactly at the limit is accepted.
    if (list.size() + name.size() + 1 > limit) return false;
    list.append(name);
    list.push_back('\0');
    return true;
}

bool IsSerialPortName(std::string_view name) {
    std::string upper(name);
    text::UpperInPlace(upper);
    return text::Find(upper, "COM") != std::string::npos;
}

}  // namespace setup
