/*
 * Reads the [SNMP] simulation settings into a list of targets, then sends one SNMP request to many
 * targets over one UDP socket and collects the replies. ReadSnmpSettings reads Port, Community,
 * TimeoutMs, Retries and the comma-separated Targets, using AddTargets, ParsePort and
 * ParseAddress. Exchange keeps only the targets TargetAllowed lets through, encodes the request
 * once, and resends it to unanswered targets in equal time slices. It stops when every target has
 * answered or TimeoutMs runs out. Replies are matched to targets by a key built from address and
 * port, and each Exchange opens and closes its own Winsock session and socket.
 */
#include "snmp_transport.h"

#include "standin.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace standin {
namespace {

class WinsockSession {
public:
    // Each Exchange starts Winsock 2.2 for itself; cleanup runs only when startup succeeded.
    WinsockSession() {
        WSADATA data;
        ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (ok_) WSACleanup();
    }
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Owns one UDP socket and closes it on destruction; copying is deleted so it is closed once.
class UdpSocket {
public:
    UdpSocket() : socket_(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)) {}
    ~UdpSocket() {
        if (socket_ != INVALID_SOCKET) closesocket(socket_);
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    SOCKET get() const { return socket_; }
    bool Ok() const { return socket_ != INVALID_SOCKET; }

private:
    SOCKET socket_;
};

// Strips only spaces and tabs at both ends; all-blank text gives an empty string.
std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Digits only, at most five, so value cannot overflow; 0 and values above 65535 are refused.
bool ParsePort(const std::string& text, std::uint16_t& port) {
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Ranges are capped so a typing error cannot make a sweep of millions of addresses.
constexpr std::uint32_t kMaxRange = 1024;

void AddTargets(const std::string& piece, std::uint16_t defaultPort, std::vector<SnmpTarget>& targets) {
    std::string text = Trim(piece);
    if (text.empty()) return;
    std::uint16_t port = defaultPort;
    std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        if (!ParsePort(text.substr(colon + 1), port)) {
            CallLog("SnmpTargetRefused", {text, "bad port"});
            return;
        }
        text = text.substr(0, colon);
    }
    // A range must run upward and hold at most kMaxRange addresses, since last - first must stay
    // below 1024.
    std::size_t dash = text.find('-');
    std::uint32_t first = 0, last = 0;
    if (dash == std::string::npos) {
        if (!ParseAddress(text, first)) {
            CallLog("SnmpTargetRefused", {text, "bad address"});
            return;
        }
        last = first;
    } else if (!ParseAddress(text.substr(0, dash), first) || !ParseAddress(text.substr(dash + 1), last) ||
               last < first || last - first >= kMaxRange) {
        CallLog("SnmpTargetRefused", {text, "bad range"});
        return;
    }
    // Breaking on a == last, instead of testing a <= last, keeps the loop from wrapping when last
    // is 255.255.255.255.
    for (std::uint32_t a = first;; ++a) {
        targets.push_back({a, port});
        if (a == last) break;
    }
}

// Host-order fields become network order here.
sockaddr_in SocketAddress(const SnmpTarget& target) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(target.port);
    address.sin_addr.s_addr = htonl(target.address);
    return address;
}

// Seeded once from the tick count, then incremented atomically; masking to 31 bits keeps every id
// non-negative.
std::int32_t NextRequestId() {
    static LONG counter = static_cast<LONG>(GetTickCount() & 0x3fffffff);
    return static_cast<std::int32_t>(InterlockedIncrement(&counter) & 0x7fffffff);
}

// The port fills the low 16 bits, so each address and port pair gets its own key.
std::uint64_t Key(const SnmpTarget& target) { return (std::uint64_t(target.address) << 16) | target.port; }

}  // namespace

bool ParseAddress(const std::string& text, std::uint32_t& address) {
    std::uint32_t result = 0;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        unsigned value = 0;
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            // Checked per digit, so 256 or a fourth digit fails at once.
            if (++digits > 3 || value > 255) return false;
            ++i;
        }
        result = (result << 8) | value;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
    }
    // Anything after the fourth part fails.
    if (i != text.size()) return false;
    address = result;
    return true;
}

std::string AddressText(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", (address >> 24) & 255u, (address >> 16) & 255u,
                  (address >> 8) & 255u, address & 255u);
    return text;
}

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

bool TargetAllowed(std::uint32_t address, const SnmpSettings& settings) {
    if (IsLoopback(address) || settings.allowNetwork) return true;
    CallLog("SnmpTargetRefused", {AddressText(address), "outside the loopback range"});
    return false;
}

SnmpSettings ReadSnmpSettings() {
    SnmpSettings settings;
    std::uint16_t port = 161;
    // A missing or invalid Port keeps 161.
    if (ParsePort(Trim(SimText("SNMP", "Port")), port)) settings.port = port;
    std::string community = SimText("SNMP", "Community", "public");
    // An empty Community keeps the default.
    if (!community.empty()) settings.community = community;
    // Clamped to 10..60000 ms; retries below are clamped to 0..5.
    settings.timeoutMs = SimNumber("SNMP", "TimeoutMs", 1000);
    if (settings.timeoutMs < 10) settings.timeoutMs = 10;
    if (settings.timeoutMs > 60000) settings.timeoutMs = 60000;
    settings.retries = SimNumber("SNMP", "Retries", 1);
    if (settings.retries < 0) settings.retries = 0;
    if (settings.retries > 5) settings.retries = 5;
    settings.allowNetwork = SimNumber("SNMP", "AllowNetwork", 0) != 0;
    // Broadcast counts only when AllowNetwork is on.
    settings.broadcast = settings.allowNetwork && SimNumber("SNMP", "Broadcast", 0) != 0;
    // Port must be read first, because AddTargets gives settings.port to each target without its
    // own.
    std::string list = SimText("SNMP", "Targets");
    std::size_t start = 0;
    // Using <= lets the piece after the last comma be read; an empty list or a trailing comma
    // yields an empty piece, which AddTargets ignores.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        AddTargets(list.substr(start, comma - start), settings.port, settings.targets);
        start = comma + 1;
    }
    return settings;
}

// The first listed target with this address wins; unlisted addresses get the default port.
SnmpTarget TargetFor(std::uint32_t address, const SnmpSettings& settings) {
    for (const SnmpTarget& target : settings.targets)
        if (target.address == address) return target;
    return {address, settings.port};
}

std::vector<SnmpAnswer> Exchange(const std::vector<SnmpTarget>& targets, const snmp::Message& question,
                                 const SnmpSettings& settings) {
    std::vector<SnmpAnswer> answers;
    WinsockSession session;
    if (!session.Ok()) return answers;
    UdpSocket socket;
    if (!socket.Ok()) return answers;
    // Blocking reads with a short timeout: one call per answer (a poll before each read would
    // double the calls, and under Wine every call is a trip to the server).
    DWORD readTimeoutMs = 20;
    // On Winsock SO_RCVTIMEO takes a DWORD of milliseconds, so each recvfrom waits at most about
    // 20 ms and the loop checks the clock that often.
    setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&readTimeoutMs),
               sizeof(readTimeoutMs));

    std::vector<SnmpTarget> asked;
    for (const SnmpTarget& target : targets)
        if (TargetAllowed(target.address, settings)) asked.push_back(target);
    if (settings.broadcast) {
        BOOL on = TRUE;
        setsockopt(socket.get(), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof(on));
        asked.push_back({0xFFFFFFFFu, settings.port});
    }
    if (asked.empty()) return answers;

    snmp::Message request = question;
    // Community and request id are set here; replies are matched on this id.
    request.community = settings.community;
    request.requestId = NextRequestId();
    const std::string bytes = snmp::Encode(request);
    if (bytes.empty()) return answers;

    std::map<std::uint64_t, bool> waiting;  // asked target -> answered
    for (const SnmpTarget& target : asked) waiting[Key(target)] = false;
    // For broadcast, open never reaches zero, so only the total time ends the loop.
    std::size_t open = settings.broadcast ? SIZE_MAX : waiting.size();

    auto sendToOpen = [&]() {
        for (const SnmpTarget& target : asked) {
            if (waiting[Key(target)]) continue;
            sockaddr_in to = SocketAddress(target);
            sendto(socket.get(), bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<sockaddr*>(&to),
                   sizeof(to));
        }
    };

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto total = std::chrono::milliseconds(settings.timeoutMs);
    // E.g. 1000 ms with one retry gives two 500 ms slices, with sends at 0 and 500 ms.
    const auto slice = total / (settings.retries + 1);
    auto nextSend = start;
    std::string buffer(snmp::kMaxMessageSize, '\0');
    int dropped = 0;
    while (open > 0) {
        auto now = Clock::now();
        if (now - start >= total) break;
        if (now >= nextSend) {
            sendToOpen();
            // nextSend advances by whole slices from start, not from now, so a late send does not
            // shift later ones.
            nextSend += slice;
        }
        sockaddr_in from{};
        int fromSize = sizeof(from);
        int n = recvfrom(socket.get(), buffer.data(), static_cast<int>(buffer.size()), 0,
                         reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < 0) continue;  // the read timed out: time to send again or to stop
        {
            SnmpTarget sender{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
            auto it = waiting.find(Key(sender));
            // In broadcast mode any sender on the SNMP port is accepted; otherwise only an asked
            // address and port pair is.
            bool expected = settings.broadcast ? (sender.port == settings.port) : it != waiting.end();
            snmp::Message reply;
            // Drops unexpected senders, a second answer from the same target, undecodable bytes,
            // non-Response PDUs and replies with another request id.
            if (!expected || (it != waiting.end() && it->second) ||
                !snmp::Decode(buffer.data(), static_cast<std::size_t>(n), reply) ||
                reply.type != snmp::PduType::kResponse || reply.requestId != request.requestId) {
                ++dropped;
                continue;
            }
            // A broadcast answer from a sender that was not asked is recorded as answered, so its
            // repeats are dropped.
            if (settings.broadcast && it == waiting.end()) {
                waiting[Key(sender)] = true;
            } else {
                it->second = true;
                // open counts asked targets still unanswered; once it reaches zero the loop ends
                // early.
                if (!settings.broadcast) --open;
            }
            answers.push_back({sender, reply.errorStatus, std::move(reply.bindings)});
        }
    }
    if (dropped > 0) CallLog("SnmpAnswersDropped", {Arg(static_cast<long>(dropped))});
    return answers;
}

}  // namespace standin
