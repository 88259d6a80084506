#pragma once
// The network printer object: ports for printers on the network (TCP/IP ports made by the
// maker's network module after a model check, local ports named after shared printers), the
// record of the TCP/IP ports this installation made, the printer discovery (network and local)
// and the model's network texts. One exists, owned by the application; everything runs on the
// wizard's thread except SearchPrinters, which a page runs on a worker thread while it waits.
#include "environment/language_hooks.h"
#include "network/found_printer.h"

#include <windows.h>

#include <string>
#include <vector>

class CGlobal;

// What the network object needs of the wizard. Without a host (a silent run) messages go to the
// log and questions get their default answer.
class NetPrinterHost {
public:
    virtual ~NetPrinterHost() = default;
    // The system's message box owned by the wizard window, captioned with the program name.
    virtual int ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) = 0;
    // CT_COPY_FILE with the section as its first parameter, run to its end.
    virtual void RunCopySection(const std::string& section) = 0;
    virtual HWND OwnerWindow() const = 0;
};

class CMyNetPrinter : public LanguageTextsReader {
public:
    static constexpr unsigned long kModuleMissing = 4096;
    static constexpr unsigned long kModelMismatch = 3;

    explicit CMyNetPrinter(CGlobal& global);
    virtual ~CMyNetPrinter();
    CMyNetPrinter(const CMyNetPrinter&) = delete;
    CMyNetPrinter& operator=(const CMyNetPrinter&) = delete;

    void SetHost(NetPrinterHost* host) { host_ = host; }

    // NETWORK_PRINTER_INFO of the data set, once at start-up.
    bool LoadNetworkInfo(const char* section);
    // COMMON_MESSAGES of the configure set, at start-up and at every language selection.
    void LoadNetworkMessages();
    void ReloadLanguageTexts() override { LoadNetworkMessages(); }

    // Model check through the network module: 0 the model matches, 3 another model, else the
    // module's error (4096 without the module).
    unsigned long CheckIp(const std::string& ip);
    bool CopyNetworkFiles();
    bool CreateTcpIpPort(const std::string& port, const std::string& ip, const std::string& mac);
    bool CreatePortForFoundPrinter(int index, std::string& port);
    // The action "add a TCP/IP port by address": check, ask, make the port.
    bool SetTcpIp(const std::string& ip, const std::string& port, bool quiet);

    // Shared printers (UNC names).
    bool ConnectSharedPrinter(const std::string& name);
    bool CheckSharedPrinter(const std::string& name);
    // 0 failed, 1 already connected, 2 connected now.
    int AddNetworkConnection(const std::string& name);
    bool AddLocalPortXcv(const std::string& name);
    bool AddLocalPortEx(const std::string& name);

    // The record of TCP/IP ports made (HKLM <Installing key>\Port).
    bool AddPortHistory(const std::string& port);
    bool DeleteNetworkPorts();

    bool SetPrinterIp(const std::string& mac, const std::string& ip, const std::string& subnet,
                      const std::string& gateway);
    bool StopFirewall(bool stop);

    // Discovery (any thread; touches only the discovery state and the modules).
    bool SearchPrinters();
    int GetNetworkPrinters(FOUND_PRINTER* list, int capacity);
    int GetLocalPrinters(FOUND_PRINTER* list, int first, int capacity);

    // The last search's list: network entries first, then local ones.
    const std::vector<FOUND_PRINTER>& FoundList() const { return foundList_; }
    bool FoundMatch() const { return foundMatch_; }
    int NetworkCount() const { return networkCount_; }
    int TotalCount() const { return totalCount_; }

    // Read by the network pages.
    const std::vector<std::string>& ModelIds() const { return modelIds_; }
    const std::string& MonitorName() const { return monitorName_; }
    const std::string& MonitorFile() const { return monitorFile_; }
    const std::string& SnmpFile() const { return snmpFile_; }
    const std::string& CopySections() const { return copySections_; }
    const std::string& MutexName() const { return mutexName_; }
    bool NoMonitor() const { return noMonitor_; }
    const std::string& UncErrorText() const { return uncErrorText_; }
    const std::string& IpErrorText() const { return ipErrorText_; }
    const std::string& NotMatchedText() const { return notMatchedText_; }
    const std::string& MonitorErrorText() const { return monitorErrorText_; }

private:
    enum LocalPortStart { kLocalPortFailed, kLocalPortConnected, kMakePort };
    LocalPortStart StartLocalPort(const std::string& name, std::wstring& wide);
    std::string PortHistoryKey() const;
    std::string MonitorFileName() const;
    // The system's box with the text's "%s" filled in; the log in a silent run.
    int ShowFormatted(const std::string& format, const std::string& argument, unsigned long style);
    std::string ReadMessage(const char* key) const;
    bool CopyToSystemFolder(const std::string& path) const;
    unsigned long OsFamily() const;
    unsigned long OsCode() const;

    CGlobal& global_;
    NetPrinterHost* host_ = nullptr;

    std::vector<std::string> modelIds_;
    std::string monitorName_, monitorFile_, snmpFile_, copySections_, mutexName_;
    std::string uncErrorText_, ipErrorText_, notMatchedText_, monitorErrorText_;
    bool noMonitor_ = false;

    bool foundMatch_ = false;
    int networkCount_ = 0;
    int totalCount_ = 0;
    std::vector<FOUND_PRINTER> foundList_;
};
