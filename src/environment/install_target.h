#pragma once
// The installation target: where the product goes, which port and address its printer
// uses, and what the run learned about the printer. The wizard thread changes the texts
// while workers read them, so they are guarded here and handed out as copies.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class InstallTarget {
public:
    std::string Destination() const;
    std::string InitialDestination() const;
    std::string InstallDir() const;
    std::string Port() const;
    std::string Ip() const;
    void SetIp(const std::string& ip);

    bool PortChosen() const { return portChosen_; }
    void SetPortChosen(bool chosen) { portChosen_ = chosen; }
    bool PrinterInstalled() const { return printerInstalled_; }
    void SetPrinterInstalled(bool installed);
    bool DeviceFoundFlag() const { return deviceFound_; }
    bool AlreadyInstalled() const { return alreadyInstalled_; }
    void SetAlreadyInstalled(bool installed) { alreadyInstalled_ = installed; }

    // The texts the $DEST_DIR$, $DEST_INST_DIR$, $PORT$ and $IP$ macros show, taken together.
    struct TargetTexts {
        std::string destination;
        std::string installDir;
        std::string port;
        std::string ip;
    };
    // `portUnlessDefault`: the port as "$PORT$" itself while the default port was not asked yet,
    // so a text without that macro never asks the spooler.
    TargetTexts CurrentTargetTexts(bool portUnlessDefault = false) const;

protected:
    // The destination (without a trailing backslash) as start-up found it, and where the port
    // comes from until one is chosen. The default port asks the spooler, which a run that never
    // needs a port should not load: it is asked when the port is first read.
    void StartAt(const std::string& destination, std::function<std::string()> defaultPort);
    // The texts only: the folder and its record are the caller's.
    void MoveTo(const std::string& destination);
    void UsePort(const std::string& port);
    void MarkDeviceFound() { deviceFound_ = true; }

private:
    void ResolveDefaultPort() const;

    mutable std::mutex lock_;
    std::string destination_;
    std::string initialDestination_;
    std::string installDir_;
    mutable std::string port_;
    mutable std::function<std::string()> defaultPort_;  // until the port is first read or chosen
    std::string ip_;
    std::atomic<bool> portChosen_{false};
    std::atomic<bool> printerInstalled_{false};
    std::atomic<bool> deviceFound_{false};
    std::atomic<bool> alreadyInstalled_{false};
};
