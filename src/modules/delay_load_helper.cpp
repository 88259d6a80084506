// The delay-load helper of Setup.exe. The libraries Windows does not always take from the
// system folder (the print spooler's, the common controls) are imported with delay
// (cmake/delay_import.cmake); at the first call of one of their functions this helper loads
// the library from the system folder only and binds the function. The mingw runtime's own
// helper would search the program's folder first.
#include <windows.h>

#include <delayimp.h>

#include "common/log.h"
#include "common/system_library.h"

#include <cstddef>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

template <typename T>
T* AtImageOffset(RVA offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(&__ImageBase) + offset);
}

// A system library or function that is not there cannot be stood in for, and returning to the
// caller without it would crash. The run ends with the failure code instead; the Installing
// key it leaves is reset at the next start.
[[noreturn]] void EndRun() {
    OutputDebugStringA("Setup: a delay-loaded system library or function is missing\n");
    ExitProcess(ERROR_INSTALL_FAILURE);
}

HMODULE LibraryOf(const ImgDelayDescr& descriptor) {
    auto* shared = reinterpret_cast<PVOID volatile*>(AtImageOffset<HMODULE>(descriptor.rvaHmod));
    if (HMODULE loaded = static_cast<HMODULE>(InterlockedCompareExchangePointer(shared, nullptr, nullptr)))
        return loaded;
    const char* name = AtImageOffset<const char>(descriptor.rvaDLLName);
    HMODULE module = setup::LoadSystemLibrary(name);
    if (!module) {
        LogWriteError(GetLastError(), "System library %s could not be loaded from the system folder: the run ends",
                      name);
        EndRun();
    }
    // Two threads may get here together; the first one's handle is kept.
    if (HMODULE first = static_cast<HMODULE>(InterlockedCompareExchangePointer(shared, module, nullptr))) {
        FreeLibrary(module);
        return first;
    }
    return module;
}

FARPROC FunctionOf(HMODULE module, const IMAGE_THUNK_DATA& import, const char* library) {
    if (IMAGE_SNAP_BY_ORDINAL(import.u1.Ordinal)) {
        const unsigned ordinal = static_cast<unsigned>(IMAGE_ORDINAL(import.u1.Ordinal));
        if (FARPROC function = GetProcAddress(module, MAKEINTRESOURCEA(ordinal))) return function;
        LogWriteError(GetLastError(), "Function #%u of system library %s is missing: the run ends", ordinal, library);
        EndRun();
    }
    const char* name = reinterpret_cast<const char*>(AtImageOffset<IMAGE_IMPORT_BY_NAME>(import.u1.AddressOfData)->Name);
    if (FARPROC function = GetProcAddress(module, name)) return function;
    LogWriteError(GetLastError(), "Function %s of system library %s is missing: the run ends", name, library);
    EndRun();
}

}  // namespace

extern "C" FARPROC WINAPI __delayLoadHelper2(PCImgDelayDescr descriptor, FARPROC* entry) {
    // dlltool writes offsets; the form with addresses is older than any such library.
    if (!(descriptor->grAttrs & dlattrRva)) {
        LogWrite("A delay-import description without offsets: the run ends");
        EndRun();
    }
    HMODULE module = LibraryOf(*descriptor);
    const std::ptrdiff_t index = entry - AtImageOffset<FARPROC>(descriptor->rvaIAT);
    const FARPROC function = FunctionOf(module, AtImageOffset<IMAGE_THUNK_DATA>(descriptor->rvaINT)[index],
                                        AtImageOffset<const char>(descriptor->rvaDLLName));
    *entry = function;  // one aligned pointer: a thread reading it sees the old or the new one
    return function;
}
