/*
 * Binds a fixed table of system functions by name at run time and calls them through typed
 * wrappers. Bind loads each named library in Library order, keeps its handle, and fills each slot
 * whose kFunctions entry names that library with GetProcAddress's result; a missing library or
 * export leaves its slot null. Each wrapper fetches its slot through Get, casts it to the real
 * signature, and calls it or returns the failure value. Copies take their own module references,
 * and Release frees what one object holds, so each object can be destroyed on its own.
 */
#include "common/api_function.h"

#include "common/system_library.h"

namespace {

// Not declared by the platform headers; exported by SetupAPI on the systems that have it.
using CmpWaitNoPendingInstallEvents = DWORD(WINAPI*)(DWORD);

// Ties one function slot to its library index and export name; kFunctions holds one entry per
// Function value in the same order, so a reorder on either side would bind a wrong name to a slot.
struct BoundFunction {
    CAPIFunction::Library library;
    const char* name;
};

// Indexed by CAPIFunction::Function; libraries load in the order of CAPIFunction::Library.
constexpr BoundFunction kFunctions[CAPIFunction::kFunctionCount] = {
    {CAPIFunction::kMpr, "WNetAddConnection2A"},
    {CAPIFunction::kMsimg32, "GradientFill"},
    {CAPIFunction::kKernel32, "GetDiskFreeSpaceExA"},
    {CAPIFunction::kKernel32, "MoveFileExA"},
    {CAPIFunction::kUser32, "RegisterDeviceNotificationA"},
    {CAPIFunction::kUser32, "UnregisterDeviceNotification"},
    {CAPIFunction::kUser32, "GetWindowModuleFileNameA"},
    {CAPIFunction::kSetupApi, "SetupDiEnumDeviceInterfaces"},
    {CAPIFunction::kSetupApi, "SetupDiGetDeviceInterfaceDetailA"},
    {CAPIFunction::kSetupApi, "SetupDiOpenDeviceInterfaceRegKey"},
    {CAPIFunction::kSetupApi, "SetupDiGetClassDevsA"},
    {CAPIFunction::kSetupApi, "SetupDiDestroyDeviceInfoList"},
    {CAPIFunction::kSetupApi, "SetupDiEnumDeviceInfo"},
    {CAPIFunction::kSetupApi, "SetupDiGetDeviceRegistryPropertyA"},
    {CAPIFunction::kSetupApi, "SetupDiSetDeviceRegistryPropertyA"},
    {CAPIFunction::kSetupApi, "SetupDiRemoveDevice"},
    {CAPIFunction::kSetupApi, "SetupOpenInfFileA"},
    {CAPIFunction::kSetupApi, "SetupGetLineByIndexA"},
    {CAPIFunction::kSetupApi, "SetupGetStringFieldA"},
    {CAPIFunction::kSetupApi, "SetupCloseInfFile"},
    {CAPIFunction::kSetupApi, "SetupGetLineCountA"},
    {CAPIFunction::kSetupApi, "SetupGetInfFileListA"},
    {CAPIFunction::kSetupApi, "SetupGetInfInformationA"},
    {CAPIFunction::kSetupApi, "SetupQueryInfFileInformationA"},
    {CAPIFunction::kSetupApi, "SetupQueryInfVersionInformationA"},
    {CAPIFunction::kSetupApi, "CMP_WaitNoPendingInstallEvents"},
    {CAPIFunction::kNetapi32, "NetWkstaGetInfo"},
    {CAPIFunction::kAdvapi32, "InitializeSecurityDescriptor"},
    {CAPIFunction::kAdvapi32, "AllocateAndInitializeSid"},
    {CAPIFunction::kAdvapi32, "InitializeAcl"},
    {CAPIFunction::kAdvapi32, "AddAccessAllowedObjectAce"},
    {CAPIFunction::kAdvapi32, "SetSecurityDescriptorDacl"},
    {CAPIFunction::kAdvapi32, "SetSecurityDescriptorControl"},
    {CAPIFunction::kAdvapi32, "FreeSid"},
};

// The eighth slot is kept empty.
constexpr const char* kLibraryNames[CAPIFunction::kLibraryCount] = {
    "MPR.dll", "Msimg32.dll", "Kernel32.dll", "User32.dll", "SetupAPI.dll", "Netapi32.dll", "ADVAPI32.dll", nullptr,
};

// One more reference to a module already loaded, so that each holder frees its own.
HMODULE AddModuleReference(HMODULE module) {
    // A null module means the original holds no such library, so the copy holds none either.
    if (!module) return nullptr;
    HMODULE again = nullptr;
    // A module handle is the module's base address, so looking it up by address finds the same
    // module, and without the unchanged-reference-count flag the call adds a reference this copy
    // frees later. On failure the copy holds none and CopyFrom clears that library's functions.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(module), &again))
        return nullptr;
    return again;
}

}  // namespace

// Holds no libraries and every slot is null, so each wrapper returns its failure value until Bind
// runs.
CAPIFunction::CAPIFunction() = default;

CAPIFunction::CAPIFunction(const CAPIFunction& other) {
    CopyFrom(other);
}

CAPIFunction& CAPIFunction::operator=(const CAPIFunction& other) {
    // Without this check Release would free the very libraries CopyFrom then takes references to.
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

CAPIFunction::~CAPIFunction() {
    Release();
}

// Clears every slot after freeing, so no function pointer outlives its library's reference, and a
// second call does nothing.
void CAPIFunction::Release() {
    for (HMODULE& module : libraries_) {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    for (AnyFunction& function : functions_) function = nullptr;
}

void CAPIFunction::CopyFrom(const CAPIFunction& other) {
    // Each library gets its own reference, so destroying the original does not unload it from
    // under the copy.
    for (int i = 0; i < kLibraryCount; ++i) libraries_[i] = AddModuleReference(other.libraries_[i]);
    // A function stays valid only while this object holds its library.
    for (int i = 0; i < kFunctionCount; ++i)
        functions_[i] = libraries_[kFunctions[i].library] ? other.functions_[i] : nullptr;
}

bool CAPIFunction::Bind() {
    // Released first, so binding twice does not leave the first references held.
    Release();
    for (int library = 0; library < kLibraryCount; ++library) {
        // The kSpare slot has no name, so its handle stays null.
        if (!kLibraryNames[library]) continue;
        HMODULE module = setup::LoadSystemLibrary(kLibraryNames[library]);
        libraries_[library] = module;
        // A library that fails to load leaves its functions' slots null, and their wrappers return
        // failure values.
        if (!module) continue;
        for (int i = 0; i < kFunctionCount; ++i) {
            if (kFunctions[i].library != library) continue;
            // Through the generic function type, which converts to any signature without warning.
            functions_[i] = reinterpret_cast<AnyFunction>(GetProcAddress(module, kFunctions[i].name));
        }
    }
    // True even when no library loaded; callers test single functions with IsBound.
    return true;
}

template <typename Signature>
Signature CAPIFunction::Get(Function function) const {
    // Undoes the cast to AnyFunction made in Bind.
    return reinterpret_cast<Signature>(functions_[function]);
}

HDEVNOTIFY CAPIFunction::RegisterDeviceNotificationA(HANDLE recipient, LPVOID filter, DWORD flags) {
    // Each wrapper casts its slot to the type of the platform's own declaration, so the arguments
    // are checked at compile time, and returns null, FALSE or 0 when the slot is empty.
    auto f = Get<decltype(&::RegisterDeviceNotificationA)>(fnRegisterDeviceNotificationA);
    return f ? f(recipient, filter, flags) : nullptr;
}

BOOL CAPIFunction::UnregisterDeviceNotification(HDEVNOTIFY handle) {
    auto f = Get<decltype(&::UnregisterDeviceNotification)>(fnUnregisterDeviceNotification);
    return f ? f(handle) : FALSE;
}

DWORD CAPIFunction::CMP_WaitNoPendingInstallEvents(DWORD timeout) {
    // The platform headers declare no prototype for this export, so its type comes from the local
    // alias.
    auto f = Get<CmpWaitNoPendingInstallEvents>(fnCMP_WaitNoPendingInstallEvents);
    return f ? f(timeout) : 0;
}

HINF CAPIFunction::SetupOpenInfFileA(PCSTR fileName, PCSTR infClass, DWORD infStyle, PUINT errorLine) {
    auto f = Get<decltype(&::SetupOpenInfFileA)>(fnSetupOpenInfFileA);
    return f ? f(fileName, infClass, infStyle, errorLine) : nullptr;
}

void CAPIFunction::SetupCloseInfFile(HINF inf) {
    auto f = Get<decltype(&::SetupCloseInfFile)>(fnSetupCloseInfFile);
    // With no bound function the call does nothing.
    if (f) f(inf);
}

BOOL CAPIFunction::SetupGetInfInformationA(LPCVOID infSpec, DWORD searchControl, PSP_INF_INFORMATION buffer,
                                           DWORD bufferSize, PDWORD requiredSize) {
    auto f = Get<decltype(&::SetupGetInfInformationA)>(fnSetupGetInfInformationA);
    return f ? f(infSpec, searchControl, buffer, bufferSize, requiredSize) : FALSE;
}

BOOL CAPIFunction::SetupQueryInfVersionInformationA(PSP_INF_INFORMATION information, UINT infIndex, PCSTR key,
                                                    PSTR buffer, DWORD bufferSize, PDWORD requiredSize) {
    auto f = Get<decltype(&::SetupQueryInfVersionInformationA)>(fnSetupQueryInfVersionInformationA);
    return f ? f(information, infIndex, key, buffer, bufferSize, requiredSize) : FALSE;
}

BOOL CAPIFunction::InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, DWORD revision) {
    auto f = Get<decltype(&::InitializeSecurityDescriptor)>(fnInitializeSecurityDescriptor);
    return f ? f(descriptor, revision) : FALSE;
}

BOOL CAPIFunction::AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount,
                                            DWORD sub0, DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4,
                                            DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid) {
    auto f = Get<decltype(&::AllocateAndInitializeSid)>(fnAllocateAndInitializeSid);
    return f ? f(authority, subAuthorityCount, sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7, sid) : FALSE;
}

BOOL CAPIFunction::InitializeAcl(PACL acl, DWORD length, DWORD revision) {
    auto f = Get<decltype(&::InitializeAcl)>(fnInitializeAcl);
    return f ? f(acl, length, revision) : FALSE;
}

BOOL CAPIFunction::AddAccessAllowedObjectAce(PACL acl, DWORD revision, DWORD flags, DWORD mask, GUID* objectType,
                                             GUID* inheritedObjectType, PSID sid) {
    auto f = Get<decltype(&::AddAccessAllowedObjectAce)>(fnAddAccessAllowedObjectAce);
    return f ? f(acl, revision, flags, mask, objectType, inheritedObjectType, sid) : FALSE;
}

BOOL CAPIFunction::SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR descriptor, BOOL present, PACL dacl,
                                             BOOL defaulted) {
    auto f = Get<decltype(&::SetSecurityDescriptorDacl)>(fnSetSecurityDescriptorDacl);
    return f ? f(descriptor, present, dacl, defaulted) : FALSE;
}

BOOL CAPIFunction::SetSecurityDescriptorControl(PSECURITY_DESCRIPTOR descriptor, SECURITY_DESCRIPTOR_CONTROL mask,
                                                SECURITY_DESCRIPTOR_CONTROL bits) {
    auto f = Get<decltype(&::SetSecurityDescriptorControl)>(fnSetSecurityDescriptorControl);
    return f ? f(descriptor, mask, bits) : FALSE;
}

PVOID CAPIFunction::FreeSid(PSID sid) {
    auto f = Get<decltype(&::FreeSid)>(fnFreeSid);
    return f ? f(sid) : nullptr;
}

BOOL CAPIFunction::GradientFill(HDC dc, PTRIVERTEX vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount,
                                ULONG mode) {
    auto f = Get<decltype(&::GradientFill)>(fnGradientFill);
    return f ? f(dc, vertices, vertexCount, mesh, meshCount, mode) : FALSE;
}

BOOL CAPIFunction::MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
    auto f = Get<decltype(&::MoveFileExA)>(fnMoveFileExA);
    return f ? f(existing, target, flags) : FALSE;
}
