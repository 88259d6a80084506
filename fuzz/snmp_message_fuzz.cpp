// Arbitrary bytes as an SNMP datagram: whatever decodes must encode again, and the encoding
// must decode to the same message and re-encode to the same bytes.
#include "fuzz_check.h"
#include "snmp_message.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>


namespace {

bool SameValue(const snmp::Value& a, const snmp::Value& b) {
    return a.kind == b.kind && a.integer == b.integer && a.octets == b.octets && a.oid == b.oid;
}

void CheckSame(const snmp::Message& a, const snmp::Message& b) {
    FUZZ_CHECK(a.version == b.version);
    FUZZ_CHECK(a.community == b.community);
    FUZZ_CHECK(a.type == b.type);
    FUZZ_CHECK(a.requestId == b.requestId);
    FUZZ_CHECK(a.errorStatus == b.errorStatus);
    FUZZ_CHECK(a.errorIndex == b.errorIndex);
    FUZZ_CHECK(a.bindings.size() == b.bindings.size());
    for (std::size_t i = 0; i < a.bindings.size(); ++i) {
        FUZZ_CHECK(a.bindings[i].name == b.bindings[i].name);
        FUZZ_CHECK(SameValue(a.bindings[i].value, b.bindings[i].value));
    }
    FUZZ_CHECK(a == b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    snmp::Message first;
    std::string why;
    if (!snmp::Decode(data, size, first, &why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    // The encoder writes the shortest forms, so it never needs more room than the input had.
    const std::string bytes = snmp::Encode(first);
    FUZZ_CHECK(!bytes.empty());
    FUZZ_CHECK(bytes.size() <= size);

    snmp::Message second;
    FUZZ_CHECK(snmp::Decode(bytes.data(), bytes.size(), second, &why));
    CheckSame(first, second);
    FUZZ_CHECK(snmp::Encode(second) == bytes);

    for (const snmp::VarBind& binding : first.bindings) {
        snmp::Oid parsed;
        FUZZ_CHECK(snmp::ParseOid(snmp::OidText(binding.name), parsed));
        FUZZ_CHECK(parsed == binding.name);
        snmp::ValueText(binding.value);
    }
    return 0;
}
