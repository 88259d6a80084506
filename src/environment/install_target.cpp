#include "environment/install_target.h"

#include "common/log.h"

std::string InstallTarget::Destination() const {
    std::lock_guard<std::mutex> guard(lock_);
    return destination_;
}

std::string InstallTarget::InitialDestination() const {
    std::lock_guard<std::mutex> guard(lock_);
    return initialDestination_;
}

std::string InstallTarget::InstallDir() const {
    std::lock_guard<std::mutex> guard(lock_);
    return installDir_;
}

std::string InstallTarget::Port() const {
    std::lock_guard<std::mutex> guard(lock_);
    return port_;
}

std::string InstallTarget::Ip() const {
    std::lock_guard<std::mutex> guard(lock_);
    return ip_;
}

InstallTarget::TargetTexts InstallTarget::CurrentTargetTexts() const {
    std::lock_guard<std::mutex> guard(lock_);
    return {destination_, installDir_, port_, ip_};
}

void InstallTarget::StartAt(const std::string& destination, const std::string& port) {
    std::lock_guard<std::mutex> guard(lock_);
    destination_ = destination;
    initialDestination_ = destination;
    installDir_ = destination + "\\Install";
    port_ = port;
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
    printerInstalled_ = installed;
    if (installed) LogWrite("Printer was installed");
}
