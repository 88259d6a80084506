// The network printer object: settings, texts, the model check and TCP/IP ports.
#include "network/net_printer.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "fileops/file_operations.h"
#include "fileops/uninstall_record.h"
#include "network/net_system_calls.h"
#include "network/net_text.h"

#include <windows.h>

namespace {

constexpr const char* kMessageSection = "COMMON_MESSAGES";
constexpr const char* kDefaultMutexName = "HalvernMutex";
constexpr std::size_t kDescriptionSize = 16384;

constexpr unsigned long kWarningBox = MB_ICONWARNING | MB_OK;
constexpr unsigned long kMismatchQuestion = MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION;

std::string TrimBlanks(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}


}  // namespace

CMyNetPrinter::CMyNetPrinter(CGlobal& global) : global_(global) {}

CMyNetPrinter::~CMyNetPrinter() = default;

bool CMyNetPrinter::LoadNetworkInfo(const char* section) {
    CProfileSet& data = global_.DataSet();
    std::string ids;
    data.GetString(section, "NET_ID_STRING", ids);
    std::size_t dropped = 0;
    modelIds_ = setup::net::SplitModelIds(ids, &dropped);
    if (dropped > 0)
        LogWrite("NET_ID_STRING has %u more model identifiers than the %u used", static_cast<unsigned>(dropped),
                 static_cast<unsigned>(setup::net::kMaxModelIds));

    const std::string os = global_.OsDefine();
    std::string value;
    monitorFile_.clear();
    if (data.GetString(section, ("MONITOR_FILE_" + os).c_str(), value)) monitorFile_ = global_.Expand(value);
    noMonitor_ = monitorFile_.empty();
    monitorName_.clear();
    snmpFile_.clear();
    copySections_.clear();
    mutexName_.clear();
    if (noMonitor_) return true;

    if (!data.GetString(section, ("MONITOR_NAME_" + os).c_str(), monitorName_))
        data.GetString(section, "MONITOR_NAME", monitorName_);
    if (data.GetString(section, ("SNMP_FILE_" + os).c_str(), value) || data.GetString(section, "SNMP_FILE", value))
        snmpFile_ = global_.Expand(value);
    data.GetString(section, "COPY_FILE", copySections_);
    data.GetString(section, "NET_MUTEX_NAME", mutexName_);
    if (mutexName_.empty()) mutexName_ = kDefaultMutexName;
    return true;
}

std::string CMyNetPrinter::ReadMessage(const char* key) const {
    std::string text;
    if (global_.ConfigureSet().GetString(kMessageSection, key, text)) return text;
    // A gap in the configuration shows in the box itself.
    return std::string("[") + kMessageSection + "]\r\n" + key;
}

void CMyNetPrinter::LoadNetworkMessages() {
    uncErrorText_ = ReadMessage("FIXED_UNC_ERROR");
    ipErrorText_ = ReadMessage("FIXED_IP_ERROR");
    notMatchedText_ = ReadMessage("FIXED_PRINT_NOT_MACHED");
    monitorErrorText_ = ReadMessage("FIXED_MONITOR_ERROR");
}

int CMyNetPrinter::ShowFormatted(const std::string& format, const std::string& argument, unsigned long style) {
    const std::string text = setup::net::FillMessage(format, {argument});
    if (global_.RightAlign()) style |= MB_RTLREADING | MB_RIGHT;
    if (!host_) {
        LogWrite("%s", text.c_str());
        return (style & MB_YESNO) ? IDNO : IDOK;
    }
    return host_->ShowSystemMessage(text, global_.ProgramName(), style);
}

unsigned long CMyNetPrinter::CheckIp(const std::string& ip) {
    std::string description(kDescriptionSize, '\0');
    unsigned long result = global_.Modules().MyGetPrinterDesc(ip.c_str(), description.data(), global_.UsePublicOid() ? 1 : 0);
    if (result != 0) {
        LogWrite("Check IP ==> fail");
        return result;
    }
    description.resize(strnlen(description.data(), description.size()));
    LogWrite("Check IP ==> %s", description.c_str());
    std::string missing;
    if (!setup::net::DescriptionMatches(description, modelIds_, &missing)) {
        LogWrite("This IP is mismatched with %s", missing.c_str());
        return kModelMismatch;
    }
    return 0;
}

bool CMyNetPrinter::CopyToSystemFolder(const std::string& path) const {
    std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return false;
    std::string destination = global_.SystemDir() + "\\" + name;
    return setup::CopyOneFile(path.c_str(), destination.c_str(), false);
}

bool CMyNetPrinter::CopyNetworkFiles() {
    std::size_t start = 0;
    while (start <= copySections_.size()) {
        std::size_t comma = copySections_.find(',', start);
        if (comma == std::string::npos) comma = copySections_.size();
        std::string piece = TrimBlanks(copySections_.substr(start, comma - start));
        if (!piece.empty() && host_) host_->RunCopySection(piece);
        start = comma + 1;
    }
    if (!monitorFile_.empty()) CopyToSystemFolder(monitorFile_);
    if (!snmpFile_.empty()) CopyToSystemFolder(snmpFile_);
    return true;
}

std::string CMyNetPrinter::MonitorFileName() const {
    std::size_t slash = monitorFile_.find_last_of("\\/");
    return slash == std::string::npos ? monitorFile_ : monitorFile_.substr(slash + 1);
}

bool CMyNetPrinter::CreateTcpIpPort(const std::string& port, const std::string& ip, const std::string& mac) {
    if (port.empty() || ip.empty()) return false;
    // The spooler takes ',' and '\' as separators: such a name would make another port or none.
    if (!setup::net::IsPortNameText(port)) {
        LogWrite("Create TCP/IP Port Error (%s): the port name (%s) is not allowed", ip.c_str(), port.c_str());
        return false;
    }
    CopyNetworkFiles();
    DeleteNetworkPorts();
    // Only a port this run makes is the installation's to remove at the uninstall.
    const bool existed = setup::net::NetCalls().portExists(port.c_str());
    const CExternalFnt& modules = global_.Modules();
    const std::string monitorFile = MonitorFileName();
    int result = 0;
    if (global_.UseIpx()) {
        std::string ipx(260, '\0');
        if (modules.MyGetIPX(ip.c_str(), ipx.data()) == 0) LogWrite("Get IPX address with IP(%s) fail!!!", ip.c_str());
        ipx[259] = '\0';
        result = modules.MySetNetworkPortEx(port.c_str(), ip.c_str(), mac.c_str(), ipx.c_str(), monitorName_.c_str(),
                                            monitorFile.c_str(), mutexName_.c_str(), noMonitor_ ? 1 : 0);
    } else {
        result = modules.MySetNetworkPort(port.c_str(), ip.c_str(), monitorName_.c_str(), monitorFile.c_str(),
                                          mutexName_.c_str(), noMonitor_ ? 1 : 0);
    }
    if (result != 0) {
        AddPortHistory(port);
        if (!existed && setup::net::NetCalls().portExists(port.c_str()))
            setup::AddRecordEntry(port.c_str(), setup::kRecordTcpIpPort);
        return true;
    }
    ShowFormatted(monitorErrorText_, port, kWarningBox);
    LogWrite("Create TCP/IP Port Error (%s)", ip.c_str());
    return false;
}

bool CMyNetPrinter::CreatePortForFoundPrinter(int index, std::string& port) {
    if (index < 0 || index >= totalCount_ || static_cast<std::size_t>(index) >= foundList_.size()) return false;
    const FOUND_PRINTER& entry = foundList_[static_cast<std::size_t>(index)];
    if (!entry.isNetwork) {
        port = entry.address;
        return true;
    }
    CopyNetworkFiles();
    std::string name = std::string("IP_") + entry.address;
    int flag = (noMonitor_ && OsFamily() >= 17) ? 1 : 0;
    if (global_.Modules().MySetNetworkPort(name.c_str(), entry.address, monitorName_.c_str(),
                                           MonitorFileName().c_str(), mutexName_.c_str(), flag) == 0)
        return false;
    port = name;
    return true;
}

bool CMyNetPrinter::SetTcpIp(const std::string& ip, const std::string& port, bool quiet) {
    if (ip.empty()) {
        ShowFormatted(ipErrorText_, ip, kWarningBox);
        LogWrite("Set TCP/IP .. IP is empty!!");
        return false;
    }
    unsigned long result = CheckIp(ip);
    if (result == 0) return CreateTcpIpPort(port, ip, {});
    bool moduleError = result == 1 || result == 2 || result == kModuleMissing;
    if (moduleError && !quiet) {
        ShowFormatted(ipErrorText_, ip, kWarningBox);
        LogWriteError(GetLastError(), "Check IP Error (%s)", ip.c_str());
        return false;
    }
    if (result != kModelMismatch && !moduleError) return false;
    const unsigned long remembered = GetLastError();
    bool created = false;
    if (notMatchedText_.empty() || ShowFormatted(notMatchedText_, ip, kMismatchQuestion) == IDYES)
        created = CreateTcpIpPort(port, ip, {});
    LogWriteError(remembered, "[%s] IP is not matched with this printer driver", ip.c_str());
    return created;
}

bool CMyNetPrinter::SetPrinterIp(const std::string& mac, const std::string& ip, const std::string& subnet,
                                 const std::string& gateway) {
    if (mac.empty() || ip.empty() || subnet.empty() || gateway.empty()) return false;
    unsigned long result = global_.Modules().SetIP(ip.c_str(), gateway.c_str(), subnet.c_str(), mac.c_str());
    if (result == 0) return true;
    LogWriteError(result, "SetIP");
    return false;
}

unsigned long CMyNetPrinter::OsFamily() const {
    unsigned long code = 0, family = 0;
    setup::GetOsCode(&code, &family);
    return family;
}

unsigned long CMyNetPrinter::OsCode() const {
    unsigned long code = 0, family = 0;
    setup::GetOsCode(&code, &family);
    return code;
}
