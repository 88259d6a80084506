#pragma once
// COM on this thread for as long as the scope lives (the shell's browse dialogs need it),
// undone only when this scope was the one that started it.
#include <windows.h>

#include <objbase.h>

class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};
