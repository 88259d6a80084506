// A maker's module whose import lies beside itself: MyInstall answers with its value.
#include <windows.h>

extern "C" __declspec(dllimport) int BesideModuleValue();

extern "C" __declspec(dllexport) int WINAPI MyInstall(int, const char*, const char*, int) {
    return BesideModuleValue();
}
