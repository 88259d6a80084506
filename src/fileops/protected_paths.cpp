#include "fileops/protected_paths.h"

namespace setup {

const char* RefusalText(RemovalRefusal) { return ""; }
RemovalRefusal CheckRecordedPath(std::string_view) { return RemovalRefusal::kNone; }
RemovalRefusal CheckTreeRemoval(std::string_view, const std::vector<std::string>&, std::string_view) { return RemovalRefusal::kNone; }

}  // namespace setup
