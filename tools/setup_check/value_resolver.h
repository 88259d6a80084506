#pragma once
// --resolve: the value Setup sees for SECTION.KEY on one system in one language, with the
// chain that gave it: the variant section the suffix search chose, the file and line, the
// BASE_ON and DLG_COMMON fall-backs of dialog descriptions, and each %NAME% and @KEY@ expanded.
#include <string>

namespace setup_check {

struct RESOLVE_REQUEST {
    std::string what;       // "SECTION.KEY"; the section may hold dots itself
    std::string os;         // an OS define; empty: the medium's first
    unsigned language = 0;  // 0: the medium's first
};

// False with `error` when the medium cannot be read or the request names nothing.
bool ResolveValue(const std::string& mediumFolder, const RESOLVE_REQUEST& request, std::string& output,
                  std::string& error);

}  // namespace setup_check
