// Making a driver package known to the system after installation, and the installer
// module's command lines for a printer item.
#include "common/ansi_text.h"
#include "common/file_exists.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/win32_result.h"
#include "fileops/file_operations.h"
#include "fileops/source_path.h"
#include "printers/my_printer.h"
#include "printers/printer_command_line.h"

#include <windows.h>

#include <vector>

namespace {

// Compared with the family and code that RunningOs reports.
constexpr unsigned long kFamilyNt5 = 17;
constexpr unsigned long kWindows2000 = 13;
constexpr DWORD kInfStyleWin4 = 2;        // INF_STYLE_WIN4
constexpr DWORD kInfSpecIsHinf = 1;       // INFINFO_INF_SPEC_IS_HINF
constexpr DWORD kMediaTypePath = 1;       // SPOST_PATH
constexpr DWORD kCopyNoOverwrite = 8;     // SP_COPY_NOOVERWRITE
// Size of the catalog and destination name buffers; the last byte is forced to NUL after each
// call.
constexpr DWORD kNameSize = 260;

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

// True when path is folder itself or lies below it (letter case ignored).
bool IsInFolder(const std::string& path, const std::string& folder) {
    const std::string base = setup::path::WithoutTrailingBackslash(folder);
    if (base.empty() || path.size() < base.size()) return false;
    if (!setup::text::EqualsNoCase(std::string_view(path).substr(0, base.size()), base)) return false;
    // Example: folder "C:\Setup" holds "C:\Setup\a.inf" because the next character is a backslash,
    // but not "C:\SetupX\a.inf".
    return path.size() == base.size() || path[base.size()] == '\\' || setup::path::EndsWithSeparator(base);
}

// The package as it lies in the installation directory: a path below the setup folder is
// moved there; one already there (or elsewhere) is kept.
std::string InInstallDir(const std::string& path, const std::string& setupFolder, const std::string& installDir) {
    // Example: setup folder "D:\Setup", install dir "C:\Prog"; "D:\Setup\drv\x.inf" becomes
    // "C:\Prog\drv\x.inf". The setup folder itself maps to the install dir.
    if (IsInFolder(path, installDir) || !IsInFolder(path, setupFolder)) return path;
    const std::string base = setup::path::WithoutTrailingBackslash(setupFolder);
    // Skips every slash or backslash after the base, so doubled separators do not reach Join.
    const std::size_t rest = path.find_first_not_of("\\/", base.size());
    return rest == std::string::npos ? installDir : setup::path::Join(installDir, path.substr(rest));
}

// The manufacturer names a folder under the system's drivers directory: it must be one plain
// name, or the package would land in the drivers directory itself or elsewhere.
bool IsPlainFolderName(const std::string& name) {
    // Refuses empty names, any path separator, a drive colon and the "." and ".." entries.
    return !name.empty() && setup::path::NextSeparator(name) == std::string::npos &&
           name.find(':') == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool CMyPrinter::IsInfSigned(const char* infPath) {
    if (Empty(infPath)) return false;
    HINF inf = calls_.OpenInfFile(infPath, "Printer", kInfStyleWin4, nullptr);
    if (inf == nullptr || inf == INVALID_HANDLE_VALUE) {
        LogWriteError(GetLastError(), "Check Inf fail!!  [OpenInf(%s)]", infPath);
        LogWrite("[%s] inf is unsigned", infPath);
        return false;
    }
    char catalog[kNameSize] = {};
    DWORD size = 0;
    // The first call only asks for the size; if it stays 0, catalog stays empty and the INF counts
    // as unsigned.
    calls_.GetInfInformation(inf, kInfSpecIsHinf, nullptr, 0, &size);
    if (size > 0) {
        std::vector<BYTE> information(size, 0);
        auto* info = reinterpret_cast<SP_INF_INFORMATION*>(information.data());
        if (calls_.GetInfInformation(inf, kInfSpecIsHinf, info, size, nullptr))
            calls_.QueryInfVersionInformation(info, 0, "CatalogFile", catalog, kNameSize, nullptr);
    }
    catalog[kNameSize - 1] = '\0';
    bool isSigned = false;
    // Signed here means the CatalogFile entry names a file that exists beside the INF, or relative
    // to the current directory when the path has no folder.
    if (catalog[0] != '\0') {
        const std::string path = infPath;
        const bool hasFolder = setup::path::LastSeparator(path) != std::string::npos;
        const std::string candidate = hasFolder ? setup::path::Join(setup::path::FolderOf(path), catalog) : catalog;
        isSigned = setup::FileExists(candidate.c_str());
    }
    // Reached on every path after a successful open, so the INF handle is always closed.
    calls_.CloseInfFile(inf);
    LogWrite(isSigned ? "[%s] inf is signed" : "[%s] inf is unsigned", infPath);
    return isSigned;
}

bool CMyPrinter::CopyOemInfOfPackage(const std::string& infPath) {
    // The package is copied from the install directory, since the setup folder's copy may not be
    // there after installation.
    const std::string path = InInstallDir(infPath, environment_.SetupFolder(), environment_.InstallDir());
    char destination[kNameSize] = {};
    DWORD required = 0;
    if (calls_.CopyOemInf(path.c_str(), kMediaTypePath, kCopyNoOverwrite, destination, kNameSize, &required)) {
        destination[kNameSize - 1] = '\0';
        LogWrite("Copy OEM INF (%s) as (%s)", path.c_str(), destination);
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS) return true;  // the system holds this package already
    LogWriteError(error, "SetupCopyOEMInf (%s)", path.c_str());
    return false;
}

bool CMyPrinter::CopyInfToInfDir(const std::string& infPath) {
    // A bare file name is refused; only a path with a folder is copied.
    if (setup::path::LastSeparator(infPath) == std::string::npos) return false;
    const std::string target = setup::path::Join(environment_.InfDir(), setup::path::FileNameOf(infPath));
    return setup::CopyOneFile(infPath.c_str(), target.c_str(), true);
}

bool CMyPrinter::InstallOemInf(const char* infPath) {
    if (Empty(infPath)) return false;
    const setup::OsCode os = environment_.RunningOs();
    // Matching family: a signed package goes through SetupCopyOEMInf, an unsigned one on the
    // listed code is copied into the INF folder, and other unsigned ones need the source-path
    // option. Other families always copy into the INF folder.
    if (os.family == kFamilyNt5) {
        if (IsInfSigned(infPath)) return CopyOemInfOfPackage(infPath);
        if (os.code == kWindows2000) return CopyInfToInfDir(infPath);
        // With the option off, nothing is copied and the result is false.
        return environment_.SetSourcePathOption() && CopyDriverSource(infPath);
    }
    return CopyInfToInfDir(infPath);
}

bool CMyPrinter::CopyDriverSource(const char* infPath) {
    if (Empty(infPath)) return false;
    const std::string path = infPath;
    if (setup::path::LastSeparator(path) == std::string::npos) return false;
    const std::string manufacturer = environment_.Manufacturer();
    if (!IsPlainFolderName(manufacturer)) {
        LogWrite("Driver source folder refused: manufacturer name [%s]", manufacturer.c_str());
        return false;
    }
    const std::string source = setup::path::FolderOf(path);
    // Target is the system folder, then "drivers", then the manufacturer name checked above.
    const std::string target = setup::path::Join(setup::path::Join(environment_.SystemDir(), "drivers"), manufacturer);
    // A missing package folder would otherwise give an empty drivers folder and a source path
    // that points at nothing.
    const DWORD attributes = GetFileAttributesA(source.c_str());
    const bool sourceIsFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!sourceIsFolder || !setup::CopyDirectory(source.c_str(), target.c_str(), true, true)) {
        LogWrite("copy directory fail!! [%s]", source.c_str());
        return false;
    }
    // The result is ignored: success depends only on the directory copy and on setting the source
    // path.
    CopyInfToInfDir(path);
    const unsigned long error = setup::SetSourcePath(target.c_str());
    if (setup::Failed(error)) {
        LogWriteError(error, "Set Source Path fail!! [%s]", target.c_str());
        return false;
    }
    return true;
}

bool CMyPrinter::GetInstallParam(int itemIndex, const char* languageAbbr, std::string* param) const {
    if (param == nullptr) return false;
    // No record for the item: false, and param is left as it was.
    const PRINTER_DATA* record = RecordOfItem(itemIndex);
    if (record == nullptr) return false;
    // A null language abbreviation becomes empty text, giving /L"".
    std::string line = setup::BuildInstallParam(*record, environment_.Model(), environment_.VidPid(),
                                                languageAbbr ? languageAbbr : "");
    // A cut command line would hand the installer a wrong port or name; the item keeps its own.
    if (line.size() >= kPrinterTextLimit) {
        LogWrite("Install parameters of the printer of item %d too long", itemIndex);
        return false;
    }
    *param = std::move(line);
    return true;
}

bool CMyPrinter::GetUninstallParam(int itemIndex, std::string* param) const {
    if (param == nullptr) return false;
    const PRINTER_DATA* record = RecordOfItem(itemIndex);
    if (record == nullptr) return false;
    std::string line = setup::BuildUninstallParam(*record);
    // Too long a line leaves param unchanged, as in GetInstallParam.
    if (line.size() >= kPrinterTextLimit) {
        LogWrite("Uninstall parameters of the printer of item %d too long", itemIndex);
        return false;
    }
    *param = std::move(line);
    return true;
}
