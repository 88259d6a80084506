#pragma once
// SNMP v1/v2c messages as the stand-in network modules send and receive them: BER encoding of
// GetRequest, GetNextRequest, SetRequest and Response PDUs. Platform-free, so the decoder is
// fuzzed natively. Decoding never trusts a length: every answer comes off the network.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snmp {

using Oid = std::vector<std::uint32_t>;

enum class PduType : std::uint8_t {
    kGetRequest = 0xA0,
    kGetNextRequest = 0xA1,
    kResponse = 0xA2,
    kSetRequest = 0xA3,
};

enum class ValueKind : std::uint8_t {
    kNull,
    kInteger,       // INTEGER (0x02)
    kOctets,        // OCTET STRING (0x04)
    kObjectId,      // OBJECT IDENTIFIER (0x06)
    kIpAddress,     // IpAddress (0x40), four bytes
    kCounter32,     // 0x41
    kGauge32,       // 0x42
    kTimeTicks,     // 0x43
    kNoSuchObject,  // 0x80 (v2c exception)
    kNoSuchInstance,  // 0x81
    kEndOfMibView,  // 0x82
};

struct Value {
    ValueKind kind = ValueKind::kNull;
    std::int64_t integer = 0;  // kInteger, kCounter32, kGauge32, kTimeTicks
    std::string octets;        // kOctets, kIpAddress (4 bytes)
    Oid oid;                   // kObjectId

    bool operator==(const Value&) const = default;
};

struct VarBind {
    Oid name;
    Value value;

    bool operator==(const VarBind&) const = default;
};

struct Message {
    int version = 1;  // 0: v1, 1: v2c
    std::string community = "public";
    PduType type = PduType::kGetRequest;
    std::int32_t requestId = 0;
    std::int32_t errorStatus = 0;
    std::int32_t errorIndex = 0;
    std::vector<VarBind> bindings;

    bool operator==(const Message&) const = default;
};

// Largest message either side sends or accepts (also the receive buffer size).
constexpr std::size_t kMaxMessageSize = 65507;
// Caps that keep a hostile answer from costing memory or time.
constexpr std::size_t kMaxBindings = 64;
constexpr std::size_t kMaxOidArcs = 128;

// The BER bytes of the message; empty when it cannot be encoded (an OID with fewer than two
// arcs or a first arc above 2, more than kMaxBindings bindings, over kMaxMessageSize).
// Also empty for what Decode would refuse: a version other than 0 or 1, an OID with more than
// kMaxOidArcs arcs, a second arc of 40 or more below 0 and 1 or above 2^32-81 below 2, an
// IpAddress that is not four bytes, a Counter32/Gauge32/TimeTicks outside 0..2^32-1.
std::string Encode(const Message& message);

// Decodes one whole datagram. False (and why, when asked) for anything that is not exactly one
// well-formed message: truncated or overlong lengths, trailing bytes, wrong tags, integers
// wider than their type, unknown PDU or value types, more than kMaxBindings bindings, OIDs
// with more than kMaxOidArcs arcs or an arc above 2^32-1.
bool Decode(const void* data, std::size_t size, Message& out, std::string* why = nullptr);

// "1.3.6.1.2.1.1.1.0" (a leading dot is allowed) <-> arcs. ParseOid refuses empty arcs,
// non-digits, arcs above 2^32-1, fewer than two arcs (and more than kMaxOidArcs).
bool ParseOid(std::string_view text, Oid& out);
std::string OidText(const Oid& oid);

// Convenience for the clients.
Value OctetsValue(std::string_view text);
Value IntegerValue(std::int64_t number);
Value IpAddressValue(const unsigned char address[4]);
// The value as text: octets as they are, an IpAddress as "a.b.c.d", numbers in decimal;
// empty for null and the v2c exceptions.
std::string ValueText(const Value& value);

}  // namespace snmp
