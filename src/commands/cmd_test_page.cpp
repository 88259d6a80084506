// Test pages, the diagnosis module and the Plug and Play refresh.
#include "commands/cmd_operator.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/system_library.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "environment/wait_cursor.h"
#include "printers/my_printer.h"
#include "profile/registry.h"

#include <windows.h>

#include <string>

namespace {

// This is the module's result for a test page it did not print. Each Print* command then falls
// back to PrintSystemTestPage with its Param1.
constexpr int kNotPrinted = -1;
constexpr UINT kTestPageAction = 4;  // PRINTACTION_TESTPAGE
constexpr unsigned long kFamilyWindows2000 = 17;

using PrintUiEntry = void(WINAPI*)(HWND, HINSTANCE, LPCWSTR, int);
using InvokePrinterCommand = BOOL(WINAPI*)(HWND, UINT, LPCSTR, LPCSTR, BOOL);

// Casts GetProcAddress's result through void* to the wanted function type. The result is null when
// the export is absent.
template <typename Fn>
Fn Procedure(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// An empty name is replaced by the Default_Printer value of the Installing key. If that read
// fails, the empty name is still passed on. Returns 0 when the DLL or its export is missing, 1
// after PrintUIEntryW, and otherwise SHInvokePrinterCommandA's BOOL.
int CCmdOperator::PrintSystemTestPage(const std::string& printerName) {
    std::string name = printerName;
    if (name.empty()) {
        // The buffer is MAX_PATH * 4 = 1040 bytes, and sizeof passes that byte count to GetValue.
        char value[MAX_PATH * 4] = {};
        if (setup::Succeeded(CRegistry::GetValue(context_.global.InstallingRoot().c_str(), "Default_Printer", value,
                                                 HKEY_LOCAL_MACHINE, sizeof(value))))
            name = value;
    }
    unsigned long code = 0, family = 0;
    setup::GetOsCode(&code, &family);
    // Only this OS family goes through printui.dll. Every other family, including an unread one
    // left at 0, uses shell32.
    if (family == kFamilyWindows2000) {
        setup::UniqueModule printui(setup::LoadSystemLibrary("printui.dll"));
        auto entry = printui ? Procedure<PrintUiEntry>(printui.get(), "PrintUIEntryW") : nullptr;
        if (entry == nullptr) return 0;
        // The printer name is quoted. For example, name HP gives the text /k /n"HP".
        std::string line = "/k /n\"" + name + "\"";
        wchar_t wide[MAX_PATH + 1] = {};
        // The conversion is limited to MAX_PATH wide characters, so it never writes the extra last
        // element. If the conversion fails, that element is set to NUL so whatever the call left
        // in the buffer stays terminated.
        if (MultiByteToWideChar(CP_ACP, 0, line.c_str(), -1, wide, MAX_PATH) == 0) wide[MAX_PATH] = L'\0';
        // PrintUIEntryW returns nothing, so 1 is reported no matter what it did.
        entry(ShellOwner(), GetModuleHandleA(nullptr), wide, SW_SHOWNORMAL);
        return 1;
    }
    setup::UniqueModule shell(LoadLibraryA("shell32.dll"));
    auto invoke = shell ? Procedure<InvokePrinterCommand>(shell.get(), "SHInvokePrinterCommandA") : nullptr;
    if (invoke == nullptr) return 0;
    return invoke(ShellOwner(), kTestPageAction, name.c_str(), nullptr, TRUE);
}

// Param1 is the printer and Params 2 to 4 go to the module, with the resource path inserted before
// Param4. The fallback's result is ignored, and the command always returns true.
bool CCmdOperator::PrintTestPage(const CMD_INFO& record) {
    // The busy cursor is held for the whole call, including any fallback print.
    WaitCursor busy;
    if (context_.global.Modules().PrintTestPage(record.Param(1).c_str(), record.Param(2).c_str(),
                                                record.Param(3).c_str(),
                                                context_.global.Modules().ResourcePath().c_str(),
                                                record.Param(4).c_str()) == kNotPrinted)
        PrintSystemTestPage(record.Param(1));
    return true;
}

bool CCmdOperator::PrintMetaTestPage(const CMD_INFO& record) {
    WaitCursor busy;
    if (context_.global.Modules().MetaTestPage(record.Param(1).c_str(), record.Param(2).c_str()) == kNotPrinted)
        PrintSystemTestPage(record.Param(1));
    return true;
}

bool CCmdOperator::PrintPrnTestPage(const CMD_INFO& record) {
    WaitCursor busy;
    if (context_.global.Modules().PrintPrnFile(record.Param(1).c_str(), record.Param(2).c_str()) == kNotPrinted)
        PrintSystemTestPage(record.Param(1));
    return true;
}

// The name is chosen in this order: Param1, then the default printer, then the first installed
// printer. Having no name at all is the only failure these commands report.
bool CCmdOperator::Diagnosis(const CMD_INFO& record) {
    CGlobal& global = context_.global;
    const std::string defaultName = context_.printers.GetDefaultPrinterName();
    std::string name = record.Param(1);
    bool fromDefault = false;
    if (name.empty() && !defaultName.empty()) {
        name = defaultName;
        fromDefault = true;
    }
    if (name.empty()) {
        std::string installed;
        // The copy through c_str() stops at the first NUL, so a list "A\0B\0" yields "A".
        if (context_.printers.GetInstalledPrinterNames(&installed) > 0) name = installed.c_str();  // first name
    }
    if (name.empty()) {
        LogWrite("Diagnosis fail!! (Printer Name not found)");
        return false;
    }
    LogWrite("Diagnose [%s]", name.c_str());
    const CExternalFnt& modules = global.Modules();
    // For a printer other than the default (compared ignoring case), DiagnosisEx runs first. Only
    // a result of exactly 1 goes on to Diagnosis. For example, Param1 "laser" against default
    // "Laser" skips DiagnosisEx.
    if (!fromDefault && !setup::text::EqualsNoCase(name, defaultName)) {
        if (modules.DiagnosisEx(global.Manufacturer().c_str(), name.c_str(), global.Model().c_str(),
                                global.VidPid().c_str(), 0) != 1)
            return true;
    }
    modules.Diagnosis(global.Manufacturer().c_str(), name.c_str(), global.Model().c_str(), global.VidPid().c_str());
    return true;
}

bool CCmdOperator::RefreshSystem(const CMD_INFO&) {
    unsigned long code = 0, family = 0;
    bool read = setup::GetOsCode(&code, &family);
    // If GetOsCode fails, read is false and the refresh still runs.
    if (read && (code == 11 || code == 12)) return true;  // Windows NT 3.x and 4.0
    context_.global.Modules().SystemRefresh(ManufacturerAndModel().c_str(), context_.global.VidPid().c_str());
    return true;
}
