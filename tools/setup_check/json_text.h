#pragma once
// JSON string literals for reports. Texts from the medium are ANSI bytes of some code page:
// valid UTF-8 passes as it is, every other byte of 0x80 and above is written as the Latin-1
// character of that value (\u00XX), so the output is always valid JSON and valid UTF-8.
#include <string>
#include <string_view>

namespace setup_check {

std::string JsonString(std::string_view text);

}  // namespace setup_check
