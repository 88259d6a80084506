/*
 * Forwards the four INF calls unchanged to the system function table and loads setupapi.dll by
 * name for each SetupCopyOEMInfA call.
 */
#include "printers/driver_package_calls.h"

#include "common/unique_handle.h"
#include "common/api_function.h"

HINF SystemDriverPackageCalls::OpenInfFile(const char* path, const char* infClass, DWORD style, UINT* errorLine) {
    return api_.SetupOpenInfFileA(path, infClass, style, errorLine);
}

void SystemDriverPackageCalls::CloseInfFile(HINF inf) { api_.SetupCloseInfFile(inf); }

BOOL SystemDriverPackageCalls::GetInfInformation(const void* infSpec, DWORD searchControl, SP_INF_INFORMATION* buffer,
                                                 DWORD size, DWORD* required) {
    return api_.SetupGetInfInformationA(infSpec, searchControl, buffer, size, required);
}

BOOL SystemDriverPackageCalls::QueryInfVersionInformation(SP_INF_INFORMATION* information, UINT index,
                                                          const char* key, char* buffer, DWORD size,
                                                          DWORD* required) {
    return api_.SetupQueryInfVersionInformationA(information, index, key, buffer, size, required);
}

// Loaded for the call only: the function is needed once per run, after the installation.
BOOL SystemDriverPackageCalls::CopyOemInf(const char* path, DWORD mediaType, DWORD copyStyle, char* destination,
                                          DWORD destinationSize, DWORD* required) {
    // The module is held by a UniqueModule only while this call runs.
    setup::UniqueModule setupApi(LoadLibraryA("setupapi.dll"));
    if (!setupApi) {
        // A missing library and a missing function both report ERROR_PROC_NOT_FOUND, so callers
        // check one error.
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    using CopyOem = BOOL(WINAPI*)(PCSTR, PCSTR, DWORD, DWORD, PSTR, DWORD, PDWORD, PSTR*);
    // The address is cast through a plain function pointer type before it is given its exact
    // signature.
    auto copy = reinterpret_cast<CopyOem>(
        reinterpret_cast<void (*)()>(GetProcAddress(setupApi.get(), "SetupCopyOEMInfA")));
    if (copy == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    // No source media location and no component pointer are passed.
    return copy(path, nullptr, mediaType, copyStyle, destination, destinationSize, required, nullptr);
}
