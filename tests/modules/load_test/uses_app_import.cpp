// A maker's module whose import lies beside the program: MyInstall answers with its value.
#include <windows.h>

extern "C" __declspec(dllimport) int BesideAppValue();

extern "C" __declspec(dllexport) int WINAPI MyInstall(int, const char*, const char*, int) {
    return BesideAppValue();
}
