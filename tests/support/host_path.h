#pragma once
// Paths of the build machine as the Windows programs under Wine see them, and the stand-in
// modules' folder. Windows only.
#include <windows.h>

#include <string>

namespace test_support {

// The Windows form of a path the build gave as a Linux path: Wine shows the host's root as Z:.
inline std::string WinePath(const char* linuxPath) {
    std::string path = std::string("Z:") + linuxPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The stand-in modules, <build>\standins, found upward from the test program's folder.
inline std::string StandinDirAboveProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    for (int up = 0; up < 6; ++up) {
        const std::size_t cut = folder.find_last_of('\\');
        if (cut == std::string::npos) break;
        folder.resize(cut);
        const std::string candidate = folder + "\\standins";
        if (GetFileAttributesA((candidate + "\\Kxrun.dll").c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    }
    return {};
}

}  // namespace test_support
