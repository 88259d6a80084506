#pragma once
// Every check of setup-check: its stable code, its severity and what it finds. Codes never
// change meaning; a retired check keeps its number unused.
#include "check_medium.h"

#include <span>
#include <string_view>

namespace setup_check {

struct CHECK_INFO {
    const char* code;
    Severity severity;
    const char* summary;  // one line, for --list-checks and SARIF rules
};

std::span<const CHECK_INFO> AllChecks();
// Null for a code that is not in the catalog.
const CHECK_INFO* FindCheck(std::string_view code);

}  // namespace setup_check
