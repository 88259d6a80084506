#pragma once
// SNMP over UDP for the stand-in network modules: who may be asked (the simulation file's
// [SNMP] section), and one exchange that asks many printers at once and waits for their answers.
// Nothing is ever sent outside 127.0.0.0/8 unless the simulation file allows the real network.
#include "snmp_message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct SnmpTarget {
    std::uint32_t address = 0;  // host order, a.b.c.d = a<<24 | ...
    std::uint16_t port = 161;
};

struct SnmpSettings {
    std::vector<SnmpTarget> targets;  // [SNMP] Targets: "a.b.c.d[:port]" or "a.b.c.d-a.b.c.e", comma-separated
    std::uint16_t port = 161;         // [SNMP] Port: for targets without their own
    std::string community = "public";
    int timeoutMs = 1000;    // [SNMP] TimeoutMs: how long a sweep or a question waits in all
    int retries = 1;         // [SNMP] Retries: repeats to the ones that have not answered yet
    bool allowNetwork = false;  // [SNMP] AllowNetwork=1: targets outside the loopback range
    bool broadcast = false;     // [SNMP] Broadcast=1 (with AllowNetwork): also ask 255.255.255.255
};

SnmpSettings ReadSnmpSettings();

// "a.b.c.d" with four decimal parts 0..255 and nothing else (no blanks, no leading '+').
bool ParseAddress(const std::string& text, std::uint32_t& address);
std::string AddressText(std::uint32_t address);
bool IsLoopback(std::uint32_t address);
// Whether a request may go to the address; a refusal is written to the call log.
bool TargetAllowed(std::uint32_t address, const SnmpSettings& settings);
// The target for an address the caller names: its own port when [SNMP] Targets lists it,
// else the default port.
SnmpTarget TargetFor(std::uint32_t address, const SnmpSettings& settings);

struct SnmpAnswer {
    SnmpTarget from;
    std::int32_t errorStatus = 0;  // 0: noError
    std::vector<snmp::VarBind> bindings;
};

// Sends the request (its bindings are the question) to every allowed target and collects one
// answer per target until all have answered or the time is up. Answers from addresses or ports
// that were not asked, with another request id, or that do not decode are dropped (and counted
// in the call log). A broadcast sweep takes answers from any address.
std::vector<SnmpAnswer> Exchange(const std::vector<SnmpTarget>& targets, const snmp::Message& request,
                                 const SnmpSettings& settings);

}  // namespace standin
