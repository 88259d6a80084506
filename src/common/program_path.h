#pragma once
// The full path of the running program's file, however long; empty when Windows cannot tell.
#include <string>

namespace setup {

std::string RunningProgramPath();

}  // namespace setup
