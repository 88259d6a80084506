#pragma once
// The kind of drive a path lies on.

namespace setup {

int GetMediumType(const char* path);  // 0 unknown, 1 removable, 2 fixed, 3 CD-ROM, 4 RAM disk, 5 network

}  // namespace setup
