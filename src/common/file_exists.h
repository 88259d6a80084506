#pragma once
// Whether a file can be opened for reading; a folder, or a file held open without read
// sharing, does not count.

namespace setup {

bool FileExists(const char* path);

}  // namespace setup
