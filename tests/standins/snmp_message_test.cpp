// The stand-ins' SNMP codec: what net-snmp sends, round trips of every PDU and value kind,
// the shortest encodings, and every malformed datagram an agent could answer with.
#include "snmp_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using snmp::Decode;
using snmp::Encode;
using snmp::Message;
using snmp::Oid;
using snmp::PduType;
using snmp::Value;
using snmp::ValueKind;
using snmp::VarBind;

// "30 26 02 01" -> bytes.
std::string Bytes(std::string_view hex) {
    // Two hex digits make one byte, and spaces are skipped anywhere in the text. `high` holds the
    // first digit of a pair until the second arrives, and -1 means no digit is pending. An odd
    // digit left at the end is dropped.
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        // Only the digits and a–f are expected. `c | 0x20` turns an ASCII capital into lowercase,
        // so 'A' and 'a' both give 10.
        int nibble = (c >= '0' && c <= '9') ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            // Worked example: for "3f", high is 3 and nibble is 15, so the byte is 3 << 4 | 15 =
            // 0x3f.
            out += static_cast<char>(high << 4 | nibble);
            high = -1;
        }
    }
    return out;
}

// Prints bytes as lowercase hex pairs separated by single spaces, the same layout Bytes reads.
// Tests compare these strings so a mismatch shows a readable byte dump.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Each byte is taken as unsigned char so bytes above 0x7f shift as 128–255 and not as negative
    // values.
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The tests' own element builder, so fixtures stay independent of the encoder.
std::string Tlv(unsigned tag, const std::string& contents) {
    // Builds one BER element: the tag byte, a definite length, then the contents. A length under
    // 128 takes one byte. A longer one is written as 0x81, 0x82 or 0x83 followed by that many
    // big-endian length bytes. For 300 contents bytes this gives 82 01 2c, the fewest bytes for
    // that length.
    std::string out(1, static_cast<char>(tag));
    std::size_t n = contents.size();
    if (n < 0x80) {
        out += static_cast<char>(n);
    } else if (n < 0x100) {
        out += "\x81";
        out += static_cast<char>(n);
    } else if (n < 0x10000) {
        out += "\x82";
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xFF);
    } else {
        out += "\x83";
        out += static_cast<char>(n >> 16);
        out += static_cast<char>(n >> 8 & 0xFF);
        out += static_cast<char>(n & 0xFF);
    }
    return out + contents;
}

// These three constants make the prefix shared by the fixtures: an INTEGER version element and the
// community "public" as an OCTET STRING.
const std::string kVersion = Bytes("02 01 01");
const std::string kCommunity = Tlv(0x04, "public");
// The three one-byte INTEGERs come in PDU order: request id, error status, error index.
const std::string kHeader = Bytes("02 01 07 02 01 00 02 01 00");  // request id 7, no error
const std::string kName = Bytes("06 03 2b 06 01");                // 1.3.6.1

// A variable binding is a SEQUENCE of a name element followed by a value element. Callers pass
// elements they built themselves, so a broken name or value can be injected.
std::string Binding(const std::string& name, const std::string& value) { return Tlv(0x30, name + value); }

// A PDU's contents are the header integers followed by the bindings SEQUENCE. Passing another
// header lets tests change, widen or break the request id, status or index.
std::string Pdu(const std::string& list, const std::string& header = kHeader) { return header + Tlv(0x30, list); }

// Wraps PDU contents in the PDU tag and then in the outer message SEQUENCE. The default 0xA2 is
// what a Response encodes to, as EncodesTheShortestForm confirms. `head` replaces version and
// community so their tags or values can be broken.
std::string Datagram(const std::string& pdu, unsigned pduTag = 0xA2, const std::string& head = kVersion + kCommunity) {
    return Tlv(0x30, head + Tlv(pduTag, pdu));
}

// A Response with one binding 1.3.6.1 = the given value element.
std::string WithValue(const std::string& value) { return Datagram(Pdu(Binding(kName, value))); }
// The same one-binding Response, but with a NULL value and a caller-given name element, used for
// the malformed-name cases.
std::string WithName(const std::string& name) { return Datagram(Pdu(Binding(name, Bytes("05 00")))); }

// The GetRequest for sysDescr.0 exactly as net-snmp's snmpget sends it.
const std::string kNetSnmpGet = Bytes(
    "30 26 02 01 01 04 06 70 75 62 6c 69 63 a0 19 02 01 01 02 01 00 02 01 00 30 0e 30 0c 06 08 2b 06 01 02 01 01 "
    "01 00 05 00");

// Fills a Value's fields directly instead of going through the OctetsValue or IntegerValue
// helpers. This lets tests build kinds that have no helper here, and out-of-range contents that
// the encoder must refuse.
Value Make(ValueKind kind, std::int64_t integer = 0, std::string octets = {}, Oid oid = {}) {
    Value v;
    v.kind = kind;
    v.integer = integer;
    v.octets = std::move(octets);
    v.oid = std::move(oid);
    return v;
}

Message Single(Value value, PduType type = PduType::kResponse) {
    Message m;
    m.type = type;
    m.requestId = 7;
    m.bindings.push_back({{1, 3, 6, 1}, std::move(value)});
    return m;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Decodes a captured request field by field. It then builds the same request from defaults and
// checks that the encoder reproduces the capture exactly.
TEST(SnmpMessage, NetSnmpGetRequestDecodesAndEncodesByteForByte) {
    Message m;
    std::string why;
    ASSERT_TRUE(Decode(kNetSnmpGet.data(), kNetSnmpGet.size(), m, &why)) << why;
    EXPECT_EQ(1, m.version);
    EXPECT_EQ("public", m.community);
    EXPECT_EQ(PduType::kGetRequest, m.type);
    EXPECT_EQ(1, m.requestId);
    EXPECT_EQ(0, m.errorStatus);
    EXPECT_EQ(0, m.errorIndex);
    ASSERT_EQ(1u, m.bindings.size());
    EXPECT_EQ((Oid{1, 3, 6, 1, 2, 1, 1, 1, 0}), m.bindings[0].name);
    EXPECT_EQ(ValueKind::kNull, m.bindings[0].value.kind);

    // Only the request id and the name are set here. Matching the capture therefore depends on
    // Message defaulting to version 1, community "public", a GetRequest and a NULL value.
    Message built;
    built.requestId = 1;
    // emplace_back adds a binding whose value stays default, and ParseOid fills its name in place.
    ASSERT_TRUE(snmp::ParseOid("1.3.6.1.2.1.1.1.0", built.bindings.emplace_back().name));
    // The outputs are compared as hex text so a mismatch prints both dumps side by side.
    EXPECT_EQ(Hex(kNetSnmpGet), Hex(Encode(built)));
}

// Messages that cover every PDU type, both versions and every value kind at its edges.
std::vector<Message> RoundTripMessages() {
    // The first eight messages cover each of the four PDU types in version 0 and in version 1,
    // each with one NULL binding.
    std::vector<Message> all;
    for (PduType type : {PduType::kGetRequest, PduType::kGetNextRequest, PduType::kResponse, PduType::kSetRequest}) {
        for (int version : {0, 1}) {
            Message m;
            m.version = version;
            m.type = type;
            m.requestId = 0x12345678;
            m.bindings.push_back({{1, 3, 6, 1, 2, 1, 1, 5, 0}, Value{}});
            all.push_back(m);
        }
    }
    const unsigned char address[4] = {192, 168, 0, 255};
    Message response;
    response.type = PduType::kResponse;
    // The community is built with an explicit length so the embedded NUL is kept along with the
    // 0xff byte. This checks that communities travel as raw bytes.
    response.community = std::string("c\0mmunity \xff", 11);
    // The int32 minimum checks that header integers are signed and use four bytes.
    response.requestId = std::numeric_limits<std::int32_t>::min();
    response.errorStatus = 2;
    response.errorIndex = 3;
    // The names probe the first-sub-identifier rule, where first and second arcs combine as 40 ×
    // first + second. They cover 0.0, 1.39 and 2.40, and also 2.4294967215, because 80 +
    // 4294967215 is exactly 2^32-1. Arcs 127/128 and 16383/16384 sit where base-128
    // sub-identifiers grow from one to two and from two to three bytes.
    response.bindings = {
        {{0, 0}, snmp::OctetsValue(std::string("bytes\0\x80\xff", 8))},
        {{1, 39}, snmp::OctetsValue("")},
        {{2, 40}, snmp::OctetsValue(std::string(300, 'x'))},
        {{2, 4294967215u}, snmp::IpAddressValue(address)},
        {{1, 3, 4294967295u, 0, 127, 128, 16383, 16384}, snmp::IntegerValue(0)},
        {{1, 3, 1}, snmp::IntegerValue(-1)},
        {{1, 3, 2}, snmp::IntegerValue(std::numeric_limits<std::int64_t>::min())},
        {{1, 3, 3}, snmp::IntegerValue(std::numeric_limits<std::int64_t>::max())},
        {{1, 3, 4}, Make(ValueKind::kObjectId, 0, {}, {1, 3, 6, 1, 4, 1, 8072, 3, 2, 10})},
        {{1, 3, 5}, Make(ValueKind::kObjectId, 0, {}, {2, 999, 4294967295u})},
        {{1, 3, 6}, Make(ValueKind::kCounter32, 0)},
        {{1, 3, 7}, Make(ValueKind::kCounter32, 4294967295)},
        {{1, 3, 8}, Make(ValueKind::kGauge32, 128)},
        {{1, 3, 9}, Make(ValueKind::kTimeTicks, 2147483648)},
        {{1, 3, 10}, Make(ValueKind::kNoSuchObject)},
        {{1, 3, 11}, Make(ValueKind::kNoSuchInstance)},
        {{1, 3, 12}, Make(ValueKind::kEndOfMibView)},
        {{1, 3, 13}, Make(ValueKind::kNull)},
    };
    all.push_back(response);

    // This version-0 SetRequest puts the error fields at opposite int32 extremes and uses a
    // negative request id.
    Message set;
    set.version = 0;
    set.type = PduType::kSetRequest;
    set.community = "private";
    set.requestId = -5;
    set.errorStatus = std::numeric_limits<std::int32_t>::max();
    set.errorIndex = std::numeric_limits<std::int32_t>::min();
    set.bindings.push_back({{1, 3, 6, 1, 2, 1, 1, 6, 0}, snmp::OctetsValue("Server room")});
    all.push_back(set);

    // clear() is needed because Message's default community is not empty.
    Message empty;  // no bindings and an empty community are well-formed
    empty.community.clear();
    all.push_back(empty);

    // This is the largest message the caps allow: kMaxBindings bindings, each named by kMaxOidArcs
    // arcs. After a valid 1.3 start, every arc is 2^32-1, the widest sub-identifier.
    Message widest;
    widest.type = PduType::kGetNextRequest;
    Oid longest(snmp::kMaxOidArcs, 4294967295u);
    longest[0] = 1;
    longest[1] = 3;
    for (std::size_t i = 0; i < snmp::kMaxBindings; ++i) widest.bindings.push_back({longest, Value{}});
    all.push_back(widest);
    return all;
}

// Every fixture must decode to an equal message and re-encode to identical bytes.
TEST(SnmpMessage, RoundTripsKeepEveryField) {
    for (const Message& m : RoundTripMessages()) {
        std::string bytes = Encode(m);
        // Only the first 64 bytes go into the trace, so a failure on the widest message does not
        // flood the output.
        SCOPED_TRACE(Hex(bytes.substr(0, 64)));
        // Encode signals refusal with an empty string, so an empty result here means a fixture
        // broke one of the encoder's rules.
        ASSERT_FALSE(bytes.empty());
        Message back;
        std::string why;
        ASSERT_TRUE(Decode(bytes.data(), bytes.size(), back, &why)) << why;
        EXPECT_TRUE(back == m);
        EXPECT_EQ(bytes, Encode(back));
    }
}

// Every strict prefix, from zero bytes to one byte short, must be refused. A cut datagram always
// leaves some length pointing past its end.
TEST(SnmpMessage, EveryTruncationIsRefused) {
    std::vector<std::string> datagrams{kNetSnmpGet};
    // The widest message (tens of kilobytes) would make this quadratic loop slow for nothing new.
    for (const Message& m : RoundTripMessages()) {
        // The 4096-byte limit keeps every fixture except the widest message.
        if (Encode(m).size() < 4096) datagrams.push_back(Encode(m));
    }
    // This guards against the size filter silently dropping most of the fixtures.
    ASSERT_GT(datagrams.size(), 10u);
    for (const std::string& bytes : datagrams) {
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            Message out;
            // A copy of exactly n bytes, so ASan sees any read past the end.
            std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(Decode(prefix.data(), n, out)) << "prefix " << n << " of " << Hex(bytes.substr(0, 32));
        }
    }
}

// One value paired with the exact element the encoder must write for it.
struct ValueCase {
    const char* name;
    Value value;
    std::string element;  // the value's element as the encoder must write it
};

TEST(SnmpMessage, EncodesTheShortestForm) {
    const unsigned char address[4] = {10, 0, 0, 1};
    // These cases check the shortest two's-complement rules. 128 alone would be the byte 0x80,
    // which reads as -128, so a leading zero is needed. Counter32 2^32-1 takes five bytes for the
    // same reason. The arc 2^32-1 needs five 7-bit groups, and 2.999 combines to 1079 as one
    // sub-identifier.
    const ValueCase cases[] = {
        {"zero", snmp::IntegerValue(0), "02 01 00"},
        {"127", snmp::IntegerValue(127), "02 01 7f"},
        {"128 needs a zero byte", snmp::IntegerValue(128), "02 02 00 80"},
        {"256", snmp::IntegerValue(256), "02 02 01 00"},
        {"-1", snmp::IntegerValue(-1), "02 01 ff"},
        {"-128", snmp::IntegerValue(-128), "02 01 80"},
        {"-129", snmp::IntegerValue(-129), "02 02 ff 7f"},
        {"int64 max", snmp::IntegerValue(std::numeric_limits<std::int64_t>::max()), "02 08 7f ff ff ff ff ff ff ff"},
        {"int64 min", snmp::IntegerValue(std::numeric_limits<std::int64_t>::min()), "02 08 80 00 00 00 00 00 00 00"},
        {"counter 0", Make(ValueKind::kCounter32, 0), "41 01 00"},
        {"counter 128", Make(ValueKind::kCounter32, 128), "41 02 00 80"},
        {"counter max takes five bytes", Make(ValueKind::kCounter32, 4294967295), "41 05 00 ff ff ff ff"},
        {"gauge", Make(ValueKind::kGauge32, 0x7fffffff), "42 04 7f ff ff ff"},
        {"time ticks", Make(ValueKind::kTimeTicks, 0x80000000), "43 05 00 80 00 00 00"},
        {"null", Value{}, "05 00"},
        {"no such object", Make(ValueKind::kNoSuchObject), "80 00"},
        {"no such instance", Make(ValueKind::kNoSuchInstance), "81 00"},
        {"end of MIB view", Make(ValueKind::kEndOfMibView), "82 00"},
        {"IpAddress", snmp::IpAddressValue(address), "40 04 0a 00 00 01"},
        {"octets", snmp::OctetsValue("ab"), "04 02 61 62"},
        {"127 octets: short length", snmp::OctetsValue(std::string(127, 'a')),
         "04 7f" + Repeat(" 61", 127)},
        {"OID with two-byte arcs", Make(ValueKind::kObjectId, 0, {}, {1, 3, 6, 1, 4, 1, 2021}),
         "06 07 2b 06 01 04 01 8f 65"},
        {"OID arc 2^32-1", Make(ValueKind::kObjectId, 0, {}, {0, 0, 4294967295u}), "06 06 00 8f ff ff ff 7f"},
        {"OID below 2 with a large second arc", Make(ValueKind::kObjectId, 0, {}, {2, 999}), "06 02 88 37"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value goes into the one-binding Response, so every byte around the value must match
        // as well.
        EXPECT_EQ(Hex(WithValue(Bytes(c.element))), Hex(Encode(Single(c.value))));
    }
}

TEST(SnmpMessage, EncodesLongLengthsInTheFewestBytes) {
    // Lengths 128 and 255 need 0x81 plus one byte, while 256 and 65435 need 0x82 plus two bytes.
    for (std::size_t size : {128u, 255u, 256u, 65535u - 100u}) {
        SCOPED_TRACE(size);
        std::string octets(size, 'o');
        EXPECT_EQ(WithValue(Tlv(0x04, octets)), Encode(Single(snmp::OctetsValue(octets))));
    }
    // The header integers take the same shortest signed forms: the int32 minimum takes four bytes,
    // and 5 and 1 take one each.
    Message m = Single(Value{});
    m.requestId = std::numeric_limits<std::int32_t>::min();
    m.errorStatus = 5;
    m.errorIndex = 1;
    EXPECT_EQ(Hex(Datagram(Pdu(Binding(kName, Bytes("05 00")), Bytes("02 04 80 00 00 00 02 01 05 02 01 01")))),
              Hex(Encode(m)));
}

struct DecodeCase {
    const char* name;
    std::string datagram;
    const char* why;  // part of the reason
};

TEST(SnmpMessage, RefusesMalformedDatagrams) {
    // This is a well-formed Response with one NULL binding, which the cases below take apart.
    const std::string valid = WithValue(Bytes("05 00"));
    // The assertion keeps the outer length in short form, so cutting two bytes removes exactly the
    // tag and its length.
    const std::string body = valid.substr(2);  // everything after "30 len"
    ASSERT_LT(body.size(), 0x80u);
    std::string oneTooLong = valid;
    // Raising the outer length by one makes it claim one byte beyond the datagram.
    oneTooLong[1] = static_cast<char>(oneTooLong[1] + 1);
    std::string bindings65;
    // 65 bindings is one more than the cap the matching case expects.
    for (int i = 0; i < 65; ++i) bindings65 += Binding(kName, Bytes("05 00"));
    // 0x2b is 1.3 as a single sub-identifier. The 127 one-byte arcs that follow make 129 arcs, one
    // more than the 128 cap.
    const std::string arcs129 = Tlv(0x06, Bytes("2b") + std::string(127, '\x01'));

    // Each case names a fragment expected in `why`, so a refusal for some other reason still fails
    // the case.
    const DecodeCase cases[] = {
        // Lengths.
        {"empty datagram", "", "empty"},
        {"a tag alone", Bytes("30"), "truncated length"},
        {"indefinite length", Bytes("30 80") + body + Bytes("00 00"), "indefinite length"},
        {"five length bytes", Bytes("30 85 00 00 00 00") + std::string(1, static_cast<char>(body.size())) + body,
         "length of 5 bytes"},
        {"long length cut short", Bytes("30 82 00"), "truncated length"},
        {"length one past the end", oneTooLong, "length past the end"},
        {"length claiming 4 GB", Bytes("30 84 ff ff ff ff") + body, "length past the end"},
        {"octets claiming 4 GB", WithValue(Bytes("04 84 ff ff ff ff 61")), "length past the end"},
        {"value running into the next binding",
         Datagram(Pdu(Tlv(0x30, kName + Bytes("04 03 61")) + Binding(kName, Bytes("05 00")))), "length past the end"},
        {"datagram over the largest message", WithValue(Tlv(0x04, std::string(snmp::kMaxMessageSize, 'a'))),
         "larger than"},
        // Trailing bytes at every level.
        {"byte after the message", valid + Bytes("00"), "trailing bytes"},
        {"element after the PDU", Tlv(0x30, kVersion + kCommunity + Tlv(0xA2, Pdu(Binding(kName, Bytes("05 00")))) +
                                                Bytes("05 00")),
         "trailing bytes"},
        {"element after the bindings", Datagram(Pdu(Binding(kName, Bytes("05 00"))) + Bytes("05 00")),
         "trailing bytes"},
        {"third element in a binding", Datagram(Pdu(Tlv(0x30, kName + Bytes("05 00 05 00")))), "trailing bytes"},
        // Wrong tags.
        {"message not a sequence", Bytes("31") + valid.substr(1), "tag 0x31"},
        {"version as octets", Datagram(Pdu(""), 0xA2, Bytes("04 01 01") + kCommunity), "tag 0x04"},
        {"community as an integer", Datagram(Pdu(""), 0xA2, kVersion + Bytes("02 01 00")), "tag 0x02"},
        {"trap PDU", Datagram(Pdu(""), 0xA4), "unknown PDU type 0xa4"},
        {"GetBulk PDU", Datagram(Pdu(""), 0xA5), "unknown PDU type 0xa5"},
        {"bindings not a sequence", Datagram(kHeader + Tlv(0x31, "")), "tag 0x31"},
        {"binding not a sequence", Datagram(Pdu(Tlv(0x31, kName + Bytes("05 00")))), "tag 0x31"},
        {"name as octets", WithName(Bytes("04 01 2b")), "tag 0x04"},
        {"binding without a value", Datagram(Pdu(Tlv(0x30, kName))), "value: missing"},
        {"Opaque value", WithValue(Bytes("44 01 00")), "unknown value tag 0x44"},
        {"Counter64 value", WithValue(Bytes("46 01 00")), "unknown value tag 0x46"},
        {"high tag number form", WithValue(Bytes("1f 01 00")), "unknown value tag 0x1f"},
        // Integers.
        {"empty request id", Datagram(Bytes("02 00 02 01 00 02 01 00 30 00")), "empty integer"},
        {"five-byte request id", Datagram(Bytes("02 05 00 80 00 00 00 02 01 00 02 01 00 30 00")),
         "wider than 4 bytes"},
        {"five-byte error status", Datagram(Bytes("02 01 01 02 05 00 00 00 00 00 02 01 00 30 00")),
         "wider than 4 bytes"},
        {"five-byte error index", Datagram(Bytes("02 01 01 02 01 00 02 05 ff ff ff ff ff 30 00")),
         "wider than 4 bytes"},
        {"five-byte version", Datagram(Pdu(""), 0xA2, Bytes("02 05 00 00 00 00 01") + kCommunity),
         "wider than 4 bytes"},
        {"version 3", Datagram(Pdu(""), 0xA2, Bytes("02 01 03") + kCommunity), "unsupported version 3"},
        {"version -1", Datagram(Pdu(""), 0xA2, Bytes("02 01 ff") + kCommunity), "unsupported version -1"},
        {"nine-byte INTEGER", WithValue(Bytes("02 09 00 80 00 00 00 00 00 00 00")), "wider than 8 bytes"},
        {"empty INTEGER", WithValue(Bytes("02 00")), "empty integer"},
        {"six-byte Counter32", WithValue(Bytes("41 06 00 00 00 00 00 01")), "wider than 5 bytes"},
        {"Counter32 of 2^32", WithValue(Bytes("41 05 01 00 00 00 00")), "above 2^32-1"},
        {"negative Gauge32", WithValue(Bytes("42 01 80")), "negative"},
        {"Counter32 without its leading zero", WithValue(Bytes("41 04 ff ff ff ff")), "negative"},
        {"empty TimeTicks", WithValue(Bytes("43 00")), "empty integer"},
        // Object identifiers.
        {"empty name", WithName(Bytes("06 00")), "empty OID"},
        {"arc of 2^32", WithName(Bytes("06 06 2b 90 80 80 80 00")), "above 2^32-1"},
        {"first sub-identifier of 2^32", WithName(Bytes("06 05 90 80 80 80 00")), "above 2^32-1"},
        {"padded sub-identifier", WithName(Bytes("06 03 2b 80 01")), "leading 0x80"},
        {"padded first sub-identifier", WithName(Bytes("06 02 80 2b")), "leading 0x80"},
        {"sub-identifier cut short", WithName(Bytes("06 02 2b 86")), "truncated sub-identifier"},
        {"129 arcs", WithName(arcs129), "more than 128 arcs"},
        {"empty OID value", WithValue(Bytes("06 00")), "empty OID"},
        {"OID value cut short", WithValue(Bytes("06 01 ff")), "truncated sub-identifier"},
        // Fixed sizes.
        {"NULL with contents", WithValue(Bytes("05 01 00")), "with contents"},
        {"noSuchObject with contents", WithValue(Bytes("80 01 00")), "with contents"},
        {"noSuchInstance with contents", WithValue(Bytes("81 01 00")), "with contents"},
        {"endOfMibView with contents", WithValue(Bytes("82 01 00")), "with contents"},
        {"three-byte IpAddress", WithValue(Bytes("40 03 0a 00 01")), "IpAddress of 3 bytes"},
        {"five-byte IpAddress", WithValue(Bytes("40 05 0a 00 00 01 00")), "IpAddress of 5 bytes"},
        // Caps.
        {"65 bindings", Datagram(Pdu(bindings65)), "more than 64"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // `out` starts as a distinct message and must compare equal afterwards, so a failing
        // Decode must leave its output completely untouched.
        Message out = Single(snmp::OctetsValue("untouched"));
        const Message before = out;
        std::string why;
        EXPECT_FALSE(Decode(c.datagram.data(), c.datagram.size(), out, &why));
        EXPECT_NE(std::string::npos, why.find(c.why)) << why;
        EXPECT_TRUE(out == before);
    }
}

struct AcceptCase {
    const char* name;
    std::string datagram;
    Value value;  // of the single binding
};

TEST(SnmpMessage, AcceptsLaxButValidEncodings) {
    // Decode accepts non-minimal but valid BER, while the encoder always writes the shortest form.
    // First sub-identifiers 39, 40, 79 and 80 show where the first arc changes from 0 to 1 to 2.
    const AcceptCase cases[] = {
        {"padded INTEGER", WithValue(Bytes("02 04 00 00 00 05")), snmp::IntegerValue(5)},
        {"padded negative INTEGER", WithValue(Bytes("02 03 ff ff fe")), snmp::IntegerValue(-2)},
        {"eight-byte INTEGER", WithValue(Bytes("02 08 80 00 00 00 00 00 00 01")),
         snmp::IntegerValue(std::numeric_limits<std::int64_t>::min() + 1)},
        {"padded Counter32", WithValue(Bytes("41 03 00 00 01")), Make(ValueKind::kCounter32, 1)},
        {"five-byte Counter32", WithValue(Bytes("41 05 00 ff ff ff ff")), Make(ValueKind::kCounter32, 4294967295)},
        {"long form for a short length", WithValue(Bytes("04 81 01 61")), snmp::OctetsValue("a")},
        {"four length bytes for a short length", WithValue(Bytes("04 84 00 00 00 02 61 62")), snmp::OctetsValue("ab")},
        {"zero length in long form", WithValue(Bytes("04 82 00 00")), snmp::OctetsValue("")},
        {"first sub-identifier 39", WithValue(Bytes("06 01 27")), Make(ValueKind::kObjectId, 0, {}, {0, 39})},
        {"first sub-identifier 40", WithValue(Bytes("06 01 28")), Make(ValueKind::kObjectId, 0, {}, {1, 0})},
        {"first sub-identifier 79", WithValue(Bytes("06 01 4f")), Make(ValueKind::kObjectId, 0, {}, {1, 39})},
        {"first sub-identifier 80", WithValue(Bytes("06 01 50")), Make(ValueKind::kObjectId, 0, {}, {2, 0})},
        {"2.40", WithValue(Bytes("06 01 78")), Make(ValueKind::kObjectId, 0, {}, {2, 40})},
        {"first sub-identifier 2^32-1", WithValue(Bytes("06 05 8f ff ff ff 7f")),
         Make(ValueKind::kObjectId, 0, {}, {2, 4294967215u})},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Message out;
        std::string why;
        // ASSERT stops this case at the first failure so `out.bindings[0]` is never read when it
        // is empty.
        ASSERT_TRUE(Decode(c.datagram.data(), c.datagram.size(), out, &why)) << why;
        ASSERT_EQ(1u, out.bindings.size());
        EXPECT_TRUE(out.bindings[0].value == c.value) << snmp::ValueText(out.bindings[0].value);
    }

    // Long-form lengths on the outer levels and padded header integers.
    const std::string lax = Bytes("30 82 00 27 02 04 00 00 00 01 04 81 06 70 75 62 6c 69 63 a0 81 15 02 02 ff ff 02 01 00 "
                                  "02 01 00 30 09 30 07 06 03 2b 06 01 05 00");
    // The fixture above combines 0x82 and 0x81 outer lengths, a four-byte padded version and a
    // two-byte request id. The test expects these to decode to version 1, community "public" and
    // request id -1.
    Message out;
    std::string why;
    ASSERT_TRUE(Decode(lax.data(), lax.size(), out, &why)) << why;
    EXPECT_EQ(1, out.version);
    EXPECT_EQ("public", out.community);
    EXPECT_EQ(-1, out.requestId);
}

TEST(SnmpMessage, LargestMessageIsTheLimitBothWays) {
    // Find the octet string that makes the message exactly the largest size.
    const std::size_t overhead = Encode(Single(snmp::OctetsValue(std::string(60000, 'a')))).size() - 60000;
    std::string octets(snmp::kMaxMessageSize - overhead, 'a');
    const std::string largest = Encode(Single(snmp::OctetsValue(octets)));
    ASSERT_EQ(snmp::kMaxMessageSize, largest.size());
    Message out;
    EXPECT_TRUE(Decode(largest.data(), largest.size(), out));
    // One more byte pushes the message past the limit, and Encode answers with an empty string.
    octets += 'a';
    EXPECT_EQ("", Encode(Single(snmp::OctetsValue(octets))));
}

struct EncodeRefusal {
    const char* name;
    Message message;
};

TEST(SnmpMessage, EncodeRefusesWhatCannotBeSent) {
    // Each helper changes one field of an otherwise default message, so only that field can cause
    // the refusal.
    auto named = [](Oid name) {
        Message m;
        m.bindings.push_back({std::move(name), Value{}});
        return m;
    };
    auto withVersion = [](int version) {
        Message m;
        m.version = version;
        return m;
    };
    auto withType = [](unsigned type) {
        Message m;
        m.type = static_cast<PduType>(type);
        return m;
    };
    Message tooMany;
    // The valid name {1,3} means only the binding count is over its cap.
    tooMany.bindings.assign(snmp::kMaxBindings + 1, VarBind{{1, 3}, Value{}});
    Message hugeCommunity;
    // A community this long cannot fit together with the rest of the message.
    hugeCommunity.community.assign(snmp::kMaxMessageSize, 'c');
    Message hugeBindings;
    // Each 30000-byte binding is valid on its own, and only their total passes the limit.
    hugeBindings.bindings.assign(3, VarBind{{1, 3}, snmp::OctetsValue(std::string(30000, 'x'))});

    // First arcs must be 0–2, and second arcs must stay under 40 when the first is 0 or 1. Arcs
    // 2.4294967216 combine to 80 + 4294967216, one more than 2^32-1.
    const EncodeRefusal cases[] = {
        {"name without arcs", named({})},
        {"name with one arc", named({1})},
        {"first arc 3", named({3, 1})},
        {"second arc 40 below 1", named({1, 40})},
        {"second arc 40 below 0", named({0, 40})},
        {"first sub-identifier past 2^32-1", named({2, 4294967216u})},
        {"129 arcs", named(Oid(snmp::kMaxOidArcs + 1, 1))},
        {"OID value with one arc", Single(Make(ValueKind::kObjectId, 0, {}, {1}))},
        {"IpAddress of three bytes", Single(Make(ValueKind::kIpAddress, 0, "abc"))},
        {"negative Counter32", Single(Make(ValueKind::kCounter32, -1))},
        {"Gauge32 of 2^32", Single(Make(ValueKind::kGauge32, 4294967296))},
        {"TimeTicks of -2^63", Single(Make(ValueKind::kTimeTicks, std::numeric_limits<std::int64_t>::min()))},
        {"unknown value kind", Single(Make(static_cast<ValueKind>(99)))},
        {"version 2", withVersion(2)},
        {"version -1", withVersion(-1)},
        {"trap PDU", withType(0xA4)},
        {"65 bindings", tooMany},
        {"community the size of the largest message", hugeCommunity},
        {"bindings over the largest message", hugeBindings},
    };
    for (const EncodeRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing as hex makes a wrongly produced encoding print readably.
        EXPECT_EQ("", Hex(Encode(c.message)));
    }
}

struct OidCase {
    const char* text;
    bool parses;
    Oid arcs;
};

TEST(SnmpMessage, OidText) {
    // This text has exactly kMaxOidArcs arcs, all equal to 1.
    const std::string arcs128 = "1" + Repeat(".1", snmp::kMaxOidArcs - 1);
    const OidCase cases[] = {
        {"1.3.6.1.2.1.1.1.0", true, {1, 3, 6, 1, 2, 1, 1, 1, 0}},
        {".1.3.6.1", true, {1, 3, 6, 1}},
        {"0.0", true, {0, 0}},
        {"1.4294967295", true, {1, 4294967295u}},
        {"1.007", true, {1, 7}},
        {"5.99", true, {5, 99}},  // only text here: the encoder judges the arcs
        {"1.4294967296", false, {}},
        {"1.99999999999999999999999", false, {}},
        {"", false, {}},
        {".", false, {}},
        {"1", false, {}},
        {".1", false, {}},
        {"1.", false, {}},
        {"1.3.", false, {}},
        {"..1.3", false, {}},
        {"1..3", false, {}},
        {"1.3.a", false, {}},
        {"1.-3", false, {}},
        {"+1.3", false, {}},
        {" 1.3", false, {}},
        {"1.3 ", false, {}},
        {"1,3", false, {}},
    };
    // ParseOid needs at least two arcs and accepts one optional leading dot. It takes only decimal
    // digits, with leading zeros allowed, and each arc must fit 32 bits.
    for (const OidCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from {9,9} shows that a refused text leaves the output unchanged.
        const Oid untouched{9, 9};
        Oid out = untouched;
        EXPECT_EQ(c.parses, snmp::ParseOid(c.text, out));
        EXPECT_EQ(c.parses ? c.arcs : untouched, out);
    }
    // Embedded NUL: the view's length counts, not the C string's.
    Oid out;
    // The view holds six characters, so the NUL in the middle must make parsing fail instead of
    // ending the text at "1.3".
    EXPECT_FALSE(snmp::ParseOid(std::string_view("1.3\0.6", 6), out));
    EXPECT_TRUE(snmp::ParseOid(arcs128, out));
    EXPECT_EQ(snmp::kMaxOidArcs, out.size());
    // A single arc past the cap makes the whole text fail.
    EXPECT_FALSE(snmp::ParseOid(arcs128 + ".1", out));

    EXPECT_EQ("1.3.6.1.4294967295", snmp::OidText({1, 3, 6, 1, 4294967295u}));
    // An empty OID prints as an empty string, with no dots.
    EXPECT_EQ("", snmp::OidText({}));
    EXPECT_EQ(arcs128, snmp::OidText(Oid(snmp::kMaxOidArcs, 1)));
}

TEST(SnmpMessage, ValueText) {
    const unsigned char address[4] = {192, 0, 2, 255};
    const std::pair<Value, std::string> cases[] = {
        {snmp::OctetsValue("KX-3000"), "KX-3000"},
        {snmp::IpAddressValue(address), "192.0.2.255"},
        {snmp::IntegerValue(-42), "-42"},
        {Make(ValueKind::kCounter32, 4294967295), "4294967295"},
        {Make(ValueKind::kGauge32, 7), "7"},
        {Make(ValueKind::kTimeTicks, 360000), "360000"},
        {Make(ValueKind::kObjectId, 0, {}, {1, 3, 6, 1, 4, 1, 1347}), "1.3.6.1.4.1.1347"},
        {Value{}, ""},
        {Make(ValueKind::kNoSuchObject), ""},
        {Make(ValueKind::kNoSuchInstance), ""},
        {Make(ValueKind::kEndOfMibView), ""},
    };
    // NULL and the three exception kinds all print as empty text, while numbers print in decimal
    // with a sign only when negative.
    for (const auto& [value, text] : cases) EXPECT_EQ(text, snmp::ValueText(value));
}

}  // namespace
