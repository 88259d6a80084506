/*
 * Loads the maker's modules named by a configuration section, binds their exports by name, and
 * wraps each export in a const method that writes a call line to the log. When the module or
 * export is absent, the method returns a fixed fallback instead. LoadModules unloads first, picks
 * a variant section when FindSection gives one, loads each kModuleKeys entry in table order
 * (keeping the uninstaller and viewer only as paths), and then fills functions_ from kFunctions.
 * Every wrapper reads its pointer through Bound, so after Unload each one takes its fallback.
 * Loading failures never stop the run: they show only as log lines and null pointers.
 */
#include "modules/external_fnt.h"

#include "common/log.h"
#include "common/path_text.h"

#include <windows.h>

#include <cstdint>

namespace {

// Where a configuration key's path goes: one of the modules, or a program that is only named.
enum PathSlot { kUninstallerSlot = CExternalFnt::kModuleCount, kViewerSlot };

// slot indexes modules_ and paths_, or is one of the two slots past kModuleCount. key is read from
// the variant section, then from the base section, and defaultValue is used when neither has it.
// loadFailure is a format with one %s for the value or path.
struct ModuleKey {
    int slot;
    const char* key;
    const char* defaultValue;
    const char* loadFailure;  // nullptr: the path is only kept
};

// In load order.
constexpr ModuleKey kModuleKeys[] = {
    {CExternalFnt::kInstaller, "INSTALLER_DLL", ".\\data\\Kxrun.dll", "Load installer DLL fail (%s)"},
    {CExternalFnt::kUtility, "UTILITY_DLL", ".\\data\\Kxutil.dll", "Load Utility DLL fail (%s)"},
    {CExternalFnt::kRemoteInstall, "REMOTE_INSTALL_DLL", ".\\data\\Kxrmtint.dll", "Load Remote DLL fail (%s)"},
    {CExternalFnt::kDiagnosis, "DIAGNOSIS_DLL", ".\\data\\Kxdiag.dll", "Load Diagnosis DLL fail (%s)"},
    {CExternalFnt::kTestPage, "TESTPAGE_DLL", ".\\data\\Kxdiag.dll", "Load TestPage DLL fail (%s)"},
    {CExternalFnt::kNetManager, "NETWORKMAN_DLL", ".\\data\\KxNetMan.dll", "Load Netmanager DLL fail (%s)"},
    {CExternalFnt::kResource, "RESOURCE_DLL", ".\\KXres.dll", "Load Resource DLL fail (%s)"},
    {kUninstallerSlot, "UNINSTALLER_EXE", ".\\data\\ROZirOvo.exe", nullptr},
    {kViewerSlot, "ZEROVA_EXE", ".\\data\\Zerova.exe", nullptr},
    {CExternalFnt::kPreInstaller, "PREINSTALLER_DLL", ".\\data\\KXpre.dll", "Load Preinstaller DLL fail (%s)"},
    {CExternalFnt::kSetIp, "SETIP_DLL", ".\\data\\Setip.dll", "Load SetIP DLL fail (%s)"},
};

// Pairs an export name with the module that must hold it. One module serves many exports.
struct FunctionEntry {
    CExternalFnt::Function function;
    CExternalFnt::Module module;
    const char* name;
};

// Missing reads kFunctions[function].name, so the entries must stay in the order of the Function
// values, or a log line names the wrong export.
constexpr FunctionEntry kFunctions[] = {
    {CExternalFnt::fnGetDevicePort, CExternalFnt::kUtility, "GetDevicePort"},
    {CExternalFnt::fnStartPreventPnP, CExternalFnt::kUtility, "StartPreventPnP"},
    {CExternalFnt::fnEndPreventPnP, CExternalFnt::kUtility, "EndPreventPnP"},
    {CExternalFnt::fnRemoveHardwareWizardDialog, CExternalFnt::kUtility, "RemoveHardwareWizardDialog"},
    {CExternalFnt::fnMySetForegroundNHWdDialog, CExternalFnt::kUtility, "MySetForegroundNHWdDialog"},
    {CExternalFnt::fnSystemRefresh, CExternalFnt::kUtility, "SystemRefresh"},
    {CExternalFnt::fnRemoveUnknownDev, CExternalFnt::kUtility, "RemoveUnknownDev"},
    {CExternalFnt::fnSaveFile, CExternalFnt::kUtility, "SaveFile"},
    {CExternalFnt::fnGetDiskFreeSpaceKX, CExternalFnt::kUtility, "GetDiskFreeSpaceKX"},
    {CExternalFnt::fnMyGetDeviceIDFromPort, CExternalFnt::kUtility, "MyGetDeviceIDFromPort"},
    {CExternalFnt::fnSystemRefreshOnly, CExternalFnt::kUtility, "SystemRefreshOnly"},
    {CExternalFnt::fnMyInstall, CExternalFnt::kInstaller, "MyInstall"},
    {CExternalFnt::fnMyCreateShortCut, CExternalFnt::kInstaller, "MyCreateShortCut"},
    {CExternalFnt::fnDiagnosis, CExternalFnt::kDiagnosis, "Diagnosis"},
    {CExternalFnt::fnDiagnosisEx, CExternalFnt::kDiagnosis, "DiagnosisEx"},
    {CExternalFnt::fnPrintTestPage, CExternalFnt::kTestPage, "PrintTestPage"},
    {CExternalFnt::fnMetaTestPage, CExternalFnt::kTestPage, "MetaTestPage"},
    {CExternalFnt::fnPrintPrnFile, CExternalFnt::kTestPage, "PrintPrnFile"},
    {CExternalFnt::fnMySetNetworkPort, CExternalFnt::kNetManager, "MySetNetworkPort"},
    {CExternalFnt::fnMySetNetworkPortEx, CExternalFnt::kNetManager, "MySetNetworkPortEx"},
    {CExternalFnt::fnMyDelNetworkPort, CExternalFnt::kNetManager, "MyDelNetworkPort"},
    {CExternalFnt::fnMyGetPrinterDesc, CExternalFnt::kNetManager, "MyGetPrinterDesc"},
    {CExternalFnt::fnMyGetIPX, CExternalFnt::kNetManager, "MyGetIPX"},
    {CExternalFnt::fnGetNetworkPrinter, CExternalFnt::kNetManager, "GetNetworkPrinter"},
    {CExternalFnt::fnMyDelNetworkMonitor, CExternalFnt::kNetManager, "MyDelNetworkMonitor"},
    {CExternalFnt::fnMyVerifyPrinter, CExternalFnt::kNetManager, "MyVerifyPrinter"},
    {CExternalFnt::fnSetIP, CExternalFnt::kSetIp, "SetIP"},
    {CExternalFnt::fnGetNetPrinter, CExternalFnt::kSetIp, "GetNetPrinter"},
    {CExternalFnt::fnVerifyNetworkPrinter, CExternalFnt::kSetIp, "VerifyNetworkPrinter"},
    {CExternalFnt::fnPreinstall, CExternalFnt::kPreInstaller, "Preinstall"},
    {CExternalFnt::fnDoRemoteInstall, CExternalFnt::kRemoteInstall, "DoRemoteInstall"},
    {CExternalFnt::fnCheckRemoteAdmin, CExternalFnt::kRemoteInstall, "CheckRemoteAdmin"},
    {CExternalFnt::fnCheckLogonUser, CExternalFnt::kRemoteInstall, "CheckLogonUser"},
};
// This catches an entry too many or too few, but not two entries in the wrong order.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == CExternalFnt::kFunctionCount);

// The modules' exports: standard calling convention, ANSI texts, 32-bit numbers and results.
using GetDevicePortFn = int(WINAPI*)(const char*, const char*, const char*, char*, unsigned long*);
using TextFn = int(WINAPI*)(const char*);
using NoArgumentFn = int(WINAPI*)();
using TwoTextFn = int(WINAPI*)(const char*, const char*);
using SaveFileFn = int(WINAPI*)(const char*, const char*, int);
using GetDiskFreeSpaceKXFn = unsigned long(WINAPI*)(const char*);
using GetDeviceIdFn = int(WINAPI*)(const char*, char*);
using MyInstallFn = int(WINAPI*)(int, const char*, const char*, int);
using MyCreateShortCutFn = int(WINAPI*)(int, const char*, const char*);
using DiagnosisFn = int(WINAPI*)(const char*, const char*, const char*, const char*);
using DiagnosisExFn = int(WINAPI*)(const char*, const char*, const char*, const char*, int);
using PrintTestPageFn = int(WINAPI*)(const char*, const char*, const char*, const char*, const char*);
using MySetNetworkPortFn = int(WINAPI*)(const char*, const char*, const char*, const char*, const char*, int);
using MySetNetworkPortExFn = int(WINAPI*)(const char*, const char*, const char*, const char*, const char*,
                                          const char*, const char*, int);
using MyDelNetworkPortFn = int(WINAPI*)(const char*, const char*, int);
using MyGetPrinterDescFn = unsigned long(WINAPI*)(const char*, char*, int);
using SetIpFn = unsigned long(WINAPI*)(const char*, const char*, const char*, const char*);
using GetNetPrinterFn = int(WINAPI*)(void*, unsigned long*, int*);
using PreinstallFn = int(WINAPI*)(const char*, int);
using DoRemoteInstallFn = int(WINAPI*)(void*);

// Keeps a null argument away from the %s of a log line by printing empty text in its place.
const char* Text(const char* text) { return text ? text : ""; }

// Callers of the byte-sized functions see only the low byte as true/false.
bool LowByte(int result) { return (result & 0xFF) != 0; }

// The line and the fallback result of a function whose module or export is missing.
template <typename T>
T Missing(CExternalFnt::Function function, T fallback) {
    // The line names the export that was not bound. The fallback comes back unchanged, and no
    // output argument of the wrapper is touched.
    LogWrite("Call %s ==> NULL", kFunctions[function].name);
    return fallback;
}

// The variant section wins over the base section. When LoadModules found no variant, both names
// are the same and one section is read twice.
bool LookUp(const ModuleConfig& config, const std::string& variant, const char* section, const char* key,
            std::string& value) {
    return config.GetValue(variant.c_str(), key, value) || config.GetValue(section, key, value);
}

}  // namespace

// Fn must be the export's real signature as recorded by the using declarations above. Nothing
// checks it at run time.
template <typename Fn>
Fn CExternalFnt::Bound(Function function) const {
    FARPROC proc = functions_[function];
    // Through the generic function pointer type, which converts to any other without warning.
    return proc ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc)) : nullptr;
}

// A null section counts as empty text. When FindSection fails or gives an empty name, the base
// section stands in as the variant. Loading and binding are split so that every module is in place
// before any export is looked up. The result is always true.
bool CExternalFnt::LoadModules(const char* section, const ModuleConfig& config) {
    Unload();
    const char* base = section ? section : "";
    std::string variant;
    if (!config.FindSection(base, variant) || variant.empty()) variant = base;
    for (const ModuleKey& entry : kModuleKeys) LoadModule(entry.slot, base, variant, config);
    BindFunctions();
    return true;
}

// Function pointers are cleared before the modules are released, so none points into a released
// module. Paths are cleared too, so a later load starts from nothing.
void CExternalFnt::Unload() {
    functions_.fill(nullptr);
    for (auto& module : modules_) module.reset();
    for (auto& path : paths_) path.clear();
    uninstallerPath_.clear();
    viewerPath_.clear();
}

// Finds its table entry by slot. LoadModules passes only slots taken from kModuleKeys, so an entry
// is always found.
void CExternalFnt::LoadModule(int slot, const char* section, const std::string& variant,
                              const ModuleConfig& config) {
    const ModuleKey* entry = nullptr;
    for (const ModuleKey& candidate : kModuleKeys)
        if (candidate.slot == slot) entry = &candidate;

    std::string value;
    // Example: with TESTPAGE_DLL in neither section but DIAGNOSIS_DLL set in the base section, the
    // test page loads from the diagnosis module's configured file. Only the base section is read
    // for that fallback key.
    if (!LookUp(config, variant, section, entry->key, value)) {
        // Without its own key the test page comes from the diagnosis module.
        if (slot != kTestPage || !config.GetValue(section, "DIAGNOSIS_DLL", value)) value = entry->defaultValue;
    }
    std::string path = config.ResolveExistingPath(value);
    // The loader takes the module's folder from a path with backslashes only.
    for (char& c : path)
        if (c == '/') c = '\\';

    // The uninstaller and the viewer are only named programs: their path is kept as resolved,
    // nothing is loaded, and nothing is logged, even for an empty path.
    if (slot == kUninstallerSlot) { uninstallerPath_ = path; return; }
    if (slot == kViewerSlot) { viewerPath_ = path; return; }
    // paths_ keeps the resolved path even when the load below fails. A set path therefore does not
    // mean that modules_[slot] holds a module.
    paths_[slot] = path;

    // A file that is not there: the line names the configured value, the only name there is.
    if (path.empty()) {
        // The network manager's line has no %s, so it omits the configured value.
        if (slot == kNetManager)
            LogWriteError(ERROR_FILE_NOT_FOUND, "Get network Netmanager DLL fail");
        else
            LogWriteError(ERROR_FILE_NOT_FOUND, entry->loadFailure, value.c_str());
        return;
    }
    // A relative name would be searched for (current folder included): only full paths load.
    if (!setup::path::IsFullPath(path)) {
        // The line gives the path as resolved, and no load is tried.
        LogWriteError(ERROR_BAD_PATHNAME, entry->loadFailure, path.c_str());
        return;
    }
    // Filled by LoadMakerModule when it returns no module, and written into the failure line.
    DWORD error = ERROR_SUCCESS;
    HMODULE module = setup::LoadMakerModule(path, loader_, error);
    if (!module) {
        LogWriteError(error, entry->loadFailure, path.c_str());
        return;
    }
    // Only a loaded module is stored. Every early return above leaves modules_[slot] empty, so
    // BindFunctions leaves that module's exports null.
    modules_[slot].reset(module);
}

// Each export is looked up in its own module. An export missing from a loaded module stays null as
// well, and only its wrapper falls back.
void CExternalFnt::BindFunctions() {
    for (const FunctionEntry& entry : kFunctions) {
        HMODULE module = modules_[entry.module].get();
        functions_[entry.function] = module ? GetProcAddress(module, entry.name) : nullptr;
    }
}

// Only the low byte of the result counts. port and portCount are written by the module alone; when
// it is unbound neither is touched, so the caller's initial values stand (DevicePorts then sees
// count 0).
bool CExternalFnt::GetDevicePort(const char* manufacturer, const char* model, const char* vidPid, char* port,
                                 unsigned long* portCount) const {
    auto fn = Bound<GetDevicePortFn>(fnGetDevicePort);
    if (!fn) return Missing(fnGetDevicePort, false);
    LogWrite("Call GetDevicePort(%s,%s,%s,lpPort,lpdwPortNum)", Text(manufacturer), Text(model), Text(vidPid));
    return LowByte(fn(manufacturer, model, vidPid, port, portCount));
}

// Unbound gives false, which callers cannot tell apart from the module's own failure.
// EndPreventPnP below behaves the same way.
bool CExternalFnt::StartPreventPnP(const char* manufacturerAndModel) const {
    auto fn = Bound<TextFn>(fnStartPreventPnP);
    if (!fn) return Missing(fnStartPreventPnP, false);
    LogWrite("Call StartPreventPnP(%s)", Text(manufacturerAndModel));
    return LowByte(fn(manufacturerAndModel));
}

bool CExternalFnt::EndPreventPnP(const char* manufacturerAndModel) const {
    auto fn = Bound<TextFn>(fnEndPreventPnP);
    if (!fn) return Missing(fnEndPreventPnP, false);
    LogWrite("Call EndPreventPnP(%s)", Text(manufacturerAndModel));
    return LowByte(fn(manufacturerAndModel));
}

// These two are polled every second by the device-wait loops: no line per call.
bool CExternalFnt::RemoveHardwareWizardDialog() const {
    auto fn = Bound<NoArgumentFn>(fnRemoveHardwareWizardDialog);
    if (!fn) return Missing(fnRemoveHardwareWizardDialog, false);
    return LowByte(fn());
}

bool CExternalFnt::MySetForegroundNHWdDialog() const {
    auto fn = Bound<NoArgumentFn>(fnMySetForegroundNHWdDialog);
    if (!fn) return Missing(fnMySetForegroundNHWdDialog, false);
    return LowByte(fn());
}

// SystemRefresh and RemoveUnknownDev take the same manufacturer-and-model text and VID/PID and
// reduce the result to its low byte.
bool CExternalFnt::SystemRefresh(const char* manufacturerAndModel, const char* vidPid) const {
    auto fn = Bound<TwoTextFn>(fnSystemRefresh);
    if (!fn) return Missing(fnSystemRefresh, false);
    LogWrite("Call SystemRefresh(%s,%s)", Text(manufacturerAndModel), Text(vidPid));
    return LowByte(fn(manufacturerAndModel, vidPid));
}

bool CExternalFnt::RemoveUnknownDev(const char* manufacturerAndModel, const char* vidPid) const {
    auto fn = Bound<TwoTextFn>(fnRemoveUnknownDev);
    if (!fn) return Missing(fnRemoveUnknownDev, false);
    LogWrite("Call RemoveUnknownDev(%s,%s)", Text(manufacturerAndModel), Text(vidPid));
    return LowByte(fn(manufacturerAndModel, vidPid));
}

// The full int result is returned, not its low byte. Unbound gives 0.
int CExternalFnt::SaveFile(const char* filePath, const char* keyPath, int reserved) const {
    auto fn = Bound<SaveFileFn>(fnSaveFile);
    if (!fn) return Missing(fnSaveFile, 0);
    LogWrite("Call SaveFile(%s,%s,%d)", Text(filePath), Text(keyPath), reserved);
    return fn(filePath, keyPath, reserved);
}

// The result is passed through as the module gives it. Unbound gives 0.
unsigned long CExternalFnt::GetDiskFreeSpaceKX(const char* path) const {
    auto fn = Bound<GetDiskFreeSpaceKXFn>(fnGetDiskFreeSpaceKX);
    if (!fn) return Missing(fnGetDiskFreeSpaceKX, 0ul);
    LogWrite("Call GetDiskFreeSpaceKX(%s)", Text(path));
    return fn(path);
}

// The log line names neither argument. deviceId is the module's to fill and stays as the caller
// left it when the export is unbound.
int CExternalFnt::MyGetDeviceIDFromPort(const char* port, char* deviceId) const {
    auto fn = Bound<GetDeviceIdFn>(fnMyGetDeviceIDFromPort);
    if (!fn) return Missing(fnMyGetDeviceIDFromPort, 0);
    LogWrite("Call MyGetDeviceIDFromPort");
    return fn(port, deviceId);
}

// All four arguments go through unchanged. Unbound gives 0, as for MyCreateShortCut below.
int CExternalFnt::MyInstall(int reserved, const char* installingKey, const char* itemKey, int installed) const {
    auto fn = Bound<MyInstallFn>(fnMyInstall);
    if (!fn) return Missing(fnMyInstall, 0);
    LogWrite("Call MyInstall(%d,%s,%s,%d)", reserved, Text(installingKey), Text(itemKey), installed);
    return fn(reserved, installingKey, itemKey, installed);
}

int CExternalFnt::MyCreateShortCut(int reserved, const char* installingKey, const char* shortcutKey) const {
    auto fn = Bound<MyCreateShortCutFn>(fnMyCreateShortCut);
    if (!fn) return Missing(fnMyCreateShortCut, 0);
    LogWrite("Call MyCreateShortCut(%d,%s,%s)", reserved, Text(installingKey), Text(shortcutKey));
    return fn(reserved, installingKey, shortcutKey);
}

// Unbound gives 1 here and in DiagnosisEx, not the 0 of most other int wrappers.
int CExternalFnt::Diagnosis(const char* manufacturer, const char* printer, const char* model,
                            const char* vidPid) const {
    auto fn = Bound<DiagnosisFn>(fnDiagnosis);
    if (!fn) return Missing(fnDiagnosis, 1);
    LogWrite("Call Diagnosis(%s,%s,%s,%s)", Text(manufacturer), Text(printer), Text(model), Text(vidPid));
    return fn(manufacturer, printer, model, vidPid);
}

int CExternalFnt::DiagnosisEx(const char* manufacturer, const char* printer, const char* model,
                              const char* vidPid, int reserved) const {
    auto fn = Bound<DiagnosisExFn>(fnDiagnosisEx);
    if (!fn) return Missing(fnDiagnosisEx, 1);
    LogWrite("Call DiagnosisEx(%s,%s,%s,%s,%d)", Text(manufacturer), Text(printer), Text(model), Text(vidPid),
             reserved);
    return fn(manufacturer, printer, model, vidPid, reserved);
}

// Unbound gives -1, as MetaTestPage does. PrintPrnFile gives 1 instead, as its comment explains.
int CExternalFnt::PrintTestPage(const char* printer, const char* p2, const char* p3, const char* resourcePath,
                                const char* p4) const {
    auto fn = Bound<PrintTestPageFn>(fnPrintTestPage);
    if (!fn) return Missing(fnPrintTestPage, -1);
    LogWrite("Call PrintTestPage(%s,%s,%s,%s,%s)", Text(printer), Text(p2), Text(p3), Text(resourcePath), Text(p4));
    return fn(printer, p2, p3, resourcePath, p4);
}

int CExternalFnt::MetaTestPage(const char* printer, const char* file) const {
    auto fn = Bound<TwoTextFn>(fnMetaTestPage);
    if (!fn) return Missing(fnMetaTestPage, -1);
    LogWrite("Call MetaTestPage(%s,%s)", Text(printer), Text(file));
    return fn(printer, file);
}

// Missing gives 1, not -1: callers then skip the system test page fallback.
int CExternalFnt::PrintPrnFile(const char* printer, const char* file) const {
    auto fn = Bound<TwoTextFn>(fnPrintPrnFile);
    if (!fn) return Missing(fnPrintPrnFile, 1);
    LogWrite("Call PrintPrnFile(%s,%s)", Text(printer), Text(file));
    return fn(printer, file);
}

// noMonitor reaches the module as given. Unbound gives 0, as the other two port wrappers do.
int CExternalFnt::MySetNetworkPort(const char* port, const char* ip, const char* monitorName,
                                   const char* monitorFile, const char* mutexName, int noMonitor) const {
    auto fn = Bound<MySetNetworkPortFn>(fnMySetNetworkPort);
    if (!fn) return Missing(fnMySetNetworkPort, 0);
    LogWrite("Call MySetNetworkPort(%s,%s,%s,%s,%s,%d)", Text(port), Text(ip), Text(monitorName), Text(monitorFile),
             Text(mutexName), noMonitor);
    return fn(port, ip, monitorName, monitorFile, mutexName, noMonitor);
}

// Same as MySetNetworkPort, with mac and ipx placed between the IP and the monitor name.
int CExternalFnt::MySetNetworkPortEx(const char* port, const char* ip, const char* mac, const char* ipx,
                                     const char* monitorName, const char* monitorFile, const char* mutexName,
                                     int noMonitor) const {
    auto fn = Bound<MySetNetworkPortExFn>(fnMySetNetworkPortEx);
    if (!fn) return Missing(fnMySetNetworkPortEx, 0);
    LogWrite("Call MySetNetworkPortEx(%s,%s,%s,%s,%s,%s,%s,%d)", Text(port), Text(ip), Text(mac), Text(ipx),
             Text(monitorName), Text(monitorFile), Text(mutexName), noMonitor);
    return fn(port, ip, mac, ipx, monitorName, monitorFile, mutexName, noMonitor);
}

int CExternalFnt::MyDelNetworkPort(const char* port, const char* mutexName, int noMonitor) const {
    auto fn = Bound<MyDelNetworkPortFn>(fnMyDelNetworkPort);
    if (!fn) return Missing(fnMyDelNetworkPort, 0);
    LogWrite("Call MyDelNetworkPort(%s,%s,%d)", Text(port), Text(mutexName), noMonitor);
    return fn(port, mutexName, noMonitor);
}

// Only the IP is logged; description is an output and usePublicOid is not shown. Unbound gives
// 4096 and leaves description untouched.
unsigned long CExternalFnt::MyGetPrinterDesc(const char* ip, char* description, int usePublicOid) const {
    auto fn = Bound<MyGetPrinterDescFn>(fnMyGetPrinterDesc);
    if (!fn) return Missing(fnMyGetPrinterDesc, 4096ul);
    LogWrite("Call MyGetPrinterDesc(%s)", Text(ip));
    return fn(ip, description, usePublicOid);
}

// Reuses the GetDeviceIdFn signature: one text in and a caller's buffer out. Unbound gives 0.
int CExternalFnt::MyGetIPX(const char* ip, char* ipx) const {
    auto fn = Bound<GetDeviceIdFn>(fnMyGetIPX);
    if (!fn) return Missing(fnMyGetIPX, 0);
    LogWrite("Call MyGetIPX(%s)", Text(ip));
    return fn(ip, ipx);
}

// Unbound gives 1.
unsigned long CExternalFnt::SetIP(const char* ip, const char* gateway, const char* subnet, const char* mac) const {
    auto fn = Bound<SetIpFn>(fnSetIP);
    if (!fn) return Missing(fnSetIP, 1ul);
    LogWrite("Call SetIP(%s,%s,%s,%s)", Text(ip), Text(gateway), Text(subnet), Text(mac));
    return fn(ip, gateway, subnet, mac);
}

// Logged as the buffer's address (0 for the counting call), the size and the count passed in.
int CExternalFnt::GetNetPrinter(void* records, unsigned long* size, int* count) const {
    auto fn = Bound<GetNetPrinterFn>(fnGetNetPrinter);
    if (!fn) return Missing(fnGetNetPrinter, 1);
    // The address is narrowed to int for %d, so on a 64-bit build only its low 32 bits show. A
    // null size or count is logged as 0.
    LogWrite("Call GetNetPrinter(%d,%d,%d)", static_cast<int>(reinterpret_cast<std::intptr_t>(records)),
             size ? static_cast<int>(*size) : 0, count ? *count : 0);
    // Unbound gives 1, and size and count keep the caller's values.
    return fn(records, size, count);
}

// Unbound gives -1.
int CExternalFnt::Preinstall(const char* commandLine, int number) const {
    auto fn = Bound<PreinstallFn>(fnPreinstall);
    if (!fn) return Missing(fnPreinstall, -1);
    LogWrite("Call Preinstall(%s,%d)", Text(commandLine), number);
    return fn(commandLine, number);
}

// One of three wrappers with no call line, next to the two polled ones. The request goes through
// as given, and unbound gives 0.
int CExternalFnt::DoRemoteInstall(void* request) const {
    auto fn = Bound<DoRemoteInstallFn>(fnDoRemoteInstall);
    if (!fn) return Missing(fnDoRemoteInstall, 0);
    return fn(request);
}
