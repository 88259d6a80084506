#pragma once
// The SetupAPI calls of the driver package handling, as an injectable table: the system's
// own answers come from SystemDriverPackageCalls (the INF functions through the system
// function table, SetupCopyOEMInfA loaded from "setupapi.dll" by name for each call); tests
// replace it where the running system lacks a call or answers otherwise than Windows.
#include <windows.h>
#include <setupapi.h>

class CAPIFunction;

class DriverPackageCalls {
public:
    virtual ~DriverPackageCalls() = default;
    virtual HINF OpenInfFile(const char* path, const char* infClass, DWORD style, UINT* errorLine) = 0;
    virtual void CloseInfFile(HINF inf) = 0;
    virtual BOOL GetInfInformation(const void* infSpec, DWORD searchControl, SP_INF_INFORMATION* buffer,
                                   DWORD size, DWORD* required) = 0;
    virtual BOOL QueryInfVersionInformation(SP_INF_INFORMATION* information, UINT index, const char* key,
                                            char* buffer, DWORD size, DWORD* required) = 0;
    // SetupCopyOEMInfA(path, no media location, media type, copy style, destination buffer,
    // its size, required size, no component pointer). When setupapi.dll or the function is
    // missing: FALSE with ERROR_PROC_NOT_FOUND as last error.
    virtual BOOL CopyOemInf(const char* path, DWORD mediaType, DWORD copyStyle, char* destination,
                            DWORD destinationSize, DWORD* required) = 0;
};

class SystemDriverPackageCalls : public DriverPackageCalls {
public:
    // The table must be bound and outlive this object.
    explicit SystemDriverPackageCalls(CAPIFunction& api) : api_(api) {}
    HINF OpenInfFile(const char* path, const char* infClass, DWORD style, UINT* errorLine) override;
    void CloseInfFile(HINF inf) override;
    BOOL GetInfInformation(const void* infSpec, DWORD searchControl, SP_INF_INFORMATION* buffer, DWORD size,
                           DWORD* required) override;
    BOOL QueryInfVersionInformation(SP_INF_INFORMATION* information, UINT index, const char* key, char* buffer,
                                    DWORD size, DWORD* required) override;
    BOOL CopyOemInf(const char* path, DWORD mediaType, DWORD copyStyle, char* destination, DWORD destinationSize,
                    DWORD* required) override;

private:
    CAPIFunction& api_;
};
