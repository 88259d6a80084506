#pragma once
// Setup's command line: tokens cut at every "/" and "-"; the first character of a token
// picks the option (either case), the rest, trimmed of blanks, tabs and double quotes, is its
// value. Letters that name no option are ignored. Text core: no platform calls.
#include "app/run_mode.h"

#include <string>
#include <string_view>

struct COMMAND_LINE {
    RunMode runMode = kRunInstall;  // D, R, U; the last one given wins
    bool silent = false;            // S
    bool destinationGiven = false;  // A
    std::string destination;
    bool languageGiven = false;     // L
    unsigned short language = 0;
};

COMMAND_LINE ParseCommandLine(std::string_view text);
