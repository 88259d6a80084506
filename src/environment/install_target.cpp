/*
 * Holds the target texts behind one mutex and hands out copies. The port is filled lazily from the
 * callback StartAt stores, the first time it is read, unless UsePort chose one earlier.
 */
#include "environment/install_target.h"

#include "common/locked_copy.h"
#include "common/log.h"

std::string InstallTarget::Destination() const { return setup::LockedCopy(lock_, destination_); }

std::string InstallTarget::InitialDestination() const { return setup::LockedCopy(lock_, initialDestination_); }

std::string InstallTarget::InstallDir() const { return setup::LockedCopy(lock_, installDir_); }

std::string InstallTarget::Port() const {
    ResolveDefaultPort();
    return setup::LockedCopy(lock_, port_);
}

void InstallTarget::ResolveDefaultPort() const {
    std::function<std::string()> source;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // No callback means the port was already resolved or chosen.
        if (!defaultPort_) return;
        source = defaultPort_;
    }
    // Asked outside the lock: the spooler may take its time. A port chosen meanwhile wins.
    std::string port = source();
    std::lock_guard<std::mutex> guard(lock_);
    if (!defaultPort_) return;
    port_ = std::move(port);
    // Clearing the callback makes later reads return port_ without asking again.
    defaultPort_ = nullptr;
}

std::string InstallTarget::Ip() const { return setup::LockedCopy(lock_, ip_); }

// With portUnlessDefault the callback is left unasked and the port text is "$PORT$", so expanding
// it keeps the macro as it was.
InstallTarget::TargetTexts InstallTarget::CurrentTargetTexts(bool portUnlessDefault) const {
    if (!portUnlessDefault) ResolveDefaultPort();
    std::lock_guard<std::mutex> guard(lock_);
    return {destination_, installDir_, defaultPort_ ? std::string("$PORT$") : port_, ip_};
}

void InstallTarget::StartAt(const std::string& destination, std::function<std::string()> defaultPort) {
    std::lock_guard<std::mutex> guard(lock_);
    destination_ = destination;
    initialDestination_ = destination;
    // The install folder is always the destination plus "\Install"; MoveTo keeps this, and only
    // StartAt sets initialDestination_.
    installDir_ = destination + "\\Install";
    // Drops any port chosen before, so the new callback is asked on the next read.
    port_.clear();
    defaultPort_ = std::move(defaultPort);
}

void InstallTarget::MoveTo(const std::string& destination) {
    std::lock_guard<std::mutex> guard(lock_);
    destination_ = destination;
    installDir_ = destination + "\\Install";
}

void InstallTarget::UsePort(const std::string& port) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        port_ = port;
        defaultPort_ = nullptr;
    }
    LogWrite("Set Port : %s", port.c_str());
}

void InstallTarget::SetIp(const std::string& ip) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        ip_ = ip;
    }
    LogWrite("Set IP : %s", ip.c_str());
}

void InstallTarget::SetPrinterInstalled(bool installed) {
    // The flag is stored even for false; only true is logged.
    printerInstalled_ = installed;
    if (installed) LogWrite("Printer was installed");
}
