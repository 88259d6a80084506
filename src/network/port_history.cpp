// The record of the TCP/IP ports this installation made, so that they can be removed again.
#include "network/net_printer.h"

#include "common/log.h"
#include "common/unique_handle.h"
#include "environment/global.h"
#include "profile/registry.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCountValue = "NumOfNetPort";
constexpr const char* kPortValuePrefix = "NetPort_";

// The recorded ports below `count`, in the order they were recorded. Only the values that
// exist are read: a count of four thousand million costs no more than the values there are.
std::vector<std::string> RecordedPorts(const std::string& key, unsigned long count) {
    std::vector<std::pair<unsigned long, std::string>> found;
    setup::UniqueKey handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS) return {};
    const std::size_t prefixLength = std::char_traits<char>::length(kPortValuePrefix);
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof(name);
        DWORD type = 0;
        std::vector<BYTE> data(1024);
        DWORD dataSize = static_cast<DWORD>(data.size());
        LONG status = RegEnumValueA(handle.get(), i, name, &nameSize, nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_MORE_DATA) continue;  // not a port name of ours: those are short
        if (status != ERROR_SUCCESS) break;
        if (type != REG_SZ || _strnicmp(name, kPortValuePrefix, prefixLength) != 0) continue;
        const char* digits = name + prefixLength;
        if (*digits < '0' || *digits > '9') continue;
        char* end = nullptr;
        unsigned long long index = std::strtoull(digits, &end, 10);
        if (*end != '\0' || index >= count) continue;
        std::string port(reinterpret_cast<const char*>(data.data()), strnlen(reinterpret_cast<const char*>(data.data()), dataSize));
        found.emplace_back(static_cast<unsigned long>(index), std::move(port));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> ports;
    for (auto& entry : found) ports.push_back(std::move(entry.second));
    return ports;
}

}  // namespace

std::string CMyNetPrinter::PortHistoryKey() const { return global_.InstallingRoot() + "\\Port"; }

bool CMyNetPrinter::AddPortHistory(const std::string& port) {
    if (port.empty()) return false;
    const std::string key = PortHistoryKey();
    unsigned long count = 0;
    if (CRegistry::GetValue(key.c_str(), kCountValue, &count, HKEY_LOCAL_MACHINE, 0) != ERROR_SUCCESS) count = 0;
    // The count would wrap to 0 and the next port would overwrite the first record.
    if (count == std::numeric_limits<unsigned long>::max() || count == 0xFFFFFFFFul) {
        LogWrite("Port history is full (%lu): %s is not recorded", count, port.c_str());
        return false;
    }
    const std::string name = kPortValuePrefix + std::to_string(count);
    if (CRegistry::SetValue(key.c_str(), name.c_str(), port.c_str(), HKEY_LOCAL_MACHINE) != ERROR_SUCCESS) return false;
    return CRegistry::SetValue(key.c_str(), kCountValue, count + 1, HKEY_LOCAL_MACHINE) == ERROR_SUCCESS;
}

bool CMyNetPrinter::DeleteNetworkPorts() {
    const std::string key = PortHistoryKey();
    unsigned long count = 0;
    if (CRegistry::GetValue(key.c_str(), kCountValue, &count, HKEY_LOCAL_MACHINE, 0) != ERROR_SUCCESS) return false;
    const CExternalFnt& modules = global_.Modules();
    for (const std::string& port : RecordedPorts(key, count))
        modules.MyDelNetworkPort(port.c_str(), mutexName_.c_str(), noMonitor_ ? 1 : 0);
    return true;
}
