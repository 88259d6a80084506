/*
 * Turns a profile's file value into a path under the setup folder; with mustExist, a missing file
 * yields empty text.
 */
#include "environment/start_files.h"

#include "common/file_exists.h"
#include "environment/path_rules.h"

std::string StartFiles::ResolvePath(const std::string& value, bool mustExist) const {
    std::string path = setup::ResolveProfilePathText(value, setupFolder_);
    if (mustExist && !setup::FileExists(path.c_str())) return {};
    return path;
}
