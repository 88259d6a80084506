/*
 * Encodes and decodes SNMP v1/v2c messages in BER. Decoding nests one Reader per level. The
 * datagram's reader yields one SEQUENCE. That SEQUENCE's reader yields the version, the community
 * and the PDU. The PDU's reader yields three integers and the bindings list, and each binding's
 * reader yields an OID and a value, which ReadOid and ReadValue turn into Oid and Value. Encoding
 * works from the innermost element outward, building each element's contents in a string before
 * PutElement adds its tag and length. Encode and Decode catch exceptions, so a thrown error
 * becomes an empty result or false.
 */
#include "snmp_message.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace snmp {
namespace {

constexpr unsigned char kTagInteger = 0x02;
constexpr unsigned char kTagOctets = 0x04;
constexpr unsigned char kTagNull = 0x05;
constexpr unsigned char kTagOid = 0x06;
constexpr unsigned char kTagSequence = 0x30;
constexpr unsigned char kTagIpAddress = 0x40;
constexpr unsigned char kTagCounter32 = 0x41;
constexpr unsigned char kTagGauge32 = 0x42;
constexpr unsigned char kTagTimeTicks = 0x43;
// Context tags for the v2c exceptions; like NULL they must carry no contents.
constexpr unsigned char kTagNoSuchObject = 0x80;
constexpr unsigned char kTagNoSuchInstance = 0x81;
constexpr unsigned char kTagEndOfMibView = 0x82;

// Upper bound both of an OID arc and of the 32-bit unsigned value types, 2^32-1.
constexpr std::uint64_t kMaxArc = 0xFFFFFFFFu;

// Formats the low byte for error text: 0x30 gives "0x30" and 0x1A4 gives "0xa4".
std::string HexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02x", value & 0xFFu);
    return text;
}

// Writes "what: reason" into why only when the caller passed one, and returns false so a failing
// check can be returned in one line.
bool Fail(std::string* why, const char* what, const std::string& reason) {
    if (why) *why = std::string(what) + ": " + reason;
    return false;
}

// One element: its tag and where its contents lie.
struct Element {
    unsigned char tag = 0;
    // Points into the caller's buffer, so an Element is usable only while that buffer lives.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Walks the elements of one level. The grammar is flat, so each constructed element gets a
// reader of its own instead of a recursive descent.
class Reader {
public:
    // Reads the range [data, data+size); why is kept so every failure on this level reports
    // through the same string.
    Reader(const unsigned char* data, std::size_t size, std::string* why) : p_(data), end_(data + size), why_(why) {}
    Reader(const Element& e, std::string* why) : Reader(e.data, e.size, why) {}

    bool AtEnd() const { return p_ == end_; }

    // The next element's tag and definite length; a length past the end of this level fails.
    bool Next(const char* what, Element& e) {
        if (p_ == end_) return Fail(why_, what, "missing");
        e.tag = *p_++;
        if (p_ == end_) return Fail(why_, what, "truncated length");
        unsigned char first = *p_++;
        std::uint64_t length = first;
        // A lone 0x80 is BER's indefinite form, which gives no length to check against this level,
        // so it is refused.
        if (first == 0x80) return Fail(why_, what, "indefinite length");
        // Long form: the low seven bits count the length bytes, e.g. 0x82 0x01 0x2C is 300. At
        // most four bytes are taken, so the length always fits the 64-bit accumulator; short-form
        // values 0..127 stay as read.
        if (first & 0x80) {
            std::size_t count = first & 0x7Fu;
            if (count > 4) return Fail(why_, what, "length of " + std::to_string(count) + " bytes");
            if (static_cast<std::size_t>(end_ - p_) < count) return Fail(why_, what, "truncated length");
            length = 0;
            for (std::size_t i = 0; i < count; ++i) length = (length << 8) | *p_++;
        }
        // Compared in 64 bits so a large length cannot wrap; keeping the contents inside this
        // level is what lets all later reads trust e.size.
        if (length > static_cast<std::uint64_t>(end_ - p_)) return Fail(why_, what, "length past the end");
        e.data = p_;
        e.size = static_cast<std::size_t>(length);
        p_ += e.size;
        return true;
    }

    // Next plus a tag check; the error names both tags, e.g. "version: tag 0x04 where 0x02
    // belongs".
    bool Expect(const char* what, unsigned char tag, Element& e) {
        if (!Next(what, e)) return false;
        if (e.tag != tag) return Fail(why_, what, "tag " + HexByte(e.tag) + " where " + HexByte(tag) + " belongs");
        return true;
    }

    // True only when nothing follows on this level, so extra elements are refused rather than
    // ignored.
    bool ExpectEnd(const char* what) { return AtEnd() || Fail(why_, what, "trailing bytes"); }

private:
    const unsigned char* p_;
    const unsigned char* end_;
    std::string* why_;
};

// Two's complement of any width from one to `widest` bytes, minimal or not.
bool ReadSigned(const Element& e, std::size_t widest, std::int64_t& value, const char* what, std::string* why) {
    if (e.size == 0) return Fail(why, what, "empty integer");
    if (e.size > widest) return Fail(why, what, "integer wider than " + std::to_string(widest) + " bytes");
    // Starting from all ones when the first byte's top bit is set sign-extends: FF 7F gives -129,
    // while 00 80 gives 128.
    std::uint64_t bits = (e.data[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (std::size_t i = 0; i < e.size; ++i) bits = (bits << 8) | e.data[i];
    value = static_cast<std::int64_t>(bits);
    return true;
}

bool ReadInteger32(Reader& reader, const char* what, std::int32_t& value, std::string* why) {
    Element e;
    std::int64_t wide = 0;
    if (!reader.Expect(what, kTagInteger, e) || !ReadSigned(e, 4, wide, what, why)) return false;
    // A limit of four bytes already keeps wide inside the 32-bit range, so the narrowing keeps the
    // value.
    value = static_cast<std::int32_t>(wide);
    return true;
}

// Counter32, Gauge32 and TimeTicks: 0..2^32-1, which takes five bytes with the leading zero.
bool ReadUnsigned32(const Element& e, std::int64_t& value, const char* what, std::string* why) {
    // 2^32-1 needs 00 FF FF FF FF, hence five bytes; a five-byte value with its top bit set reads
    // as negative and is refused below.
    if (!ReadSigned(e, 5, value, what, why)) return false;
    if (value < 0) return Fail(why, what, "negative unsigned value");
    if (static_cast<std::uint64_t>(value) > kMaxArc) return Fail(why, what, "unsigned value above 2^32-1");
    return true;
}

bool ReadOid(const Element& e, Oid& oid, const char* what, std::string* why) {
    oid.clear();
    if (e.size == 0) return Fail(why, what, "empty OID");
    std::size_t i = 0;
    while (i < e.size) {
        // Only the first byte of each sub-identifier is tested; a leading 0x80 would add nothing
        // but a zero group.
        if (e.data[i] == 0x80) return Fail(why, what, "sub-identifier with a leading 0x80");
        std::uint64_t sub = 0;
        for (;;) {
            // Reached when the last byte still has its continuation bit set.
            if (i == e.size) return Fail(why, what, "truncated sub-identifier");
            unsigned char byte = e.data[i++];
            // Base-128, high group first, with the top bit set on all but the last byte: 0x81 0x00
            // is 128.
            sub = (sub << 7) | (byte & 0x7Fu);
            // Checked after every group, so sub stays at or below 2^32-1 and the next shift cannot
            // overflow.
            if (sub > kMaxArc) return Fail(why, what, "sub-identifier above 2^32-1");
            if (!(byte & 0x80)) break;
        }
        if (oid.empty()) {
            // The first sub-identifier holds two arcs; below 2 the second is under 40.
            std::uint32_t top = sub < 40 ? 0 : sub < 80 ? 1 : 2;
            // 43 splits into 1 and 3, and 120 into 2 and 40; only a first arc of 2 can carry a
            // second arc of 40 or more.
            oid.push_back(top);
            oid.push_back(static_cast<std::uint32_t>(sub - 40u * top));
        } else {
            // The first sub-identifier adds two arcs unchecked, so the cap applies from the third
            // arc on and the result never exceeds kMaxOidArcs arcs.
            if (oid.size() >= kMaxOidArcs) return Fail(why, what, "more than " + std::to_string(kMaxOidArcs) + " arcs");
            oid.push_back(static_cast<std::uint32_t>(sub));
        }
    }
    return true;
}

bool ReadValue(const Element& e, Value& value, std::string* why) {
    const char* what = "value";
    // Reset first so no field of a former value survives; Value's defaulted == compares every
    // field.
    value = Value{};
    switch (e.tag) {
    case kTagNull:
    case kTagNoSuchObject:
    case kTagNoSuchInstance:
    case kTagEndOfMibView:
        if (e.size != 0) return Fail(why, what, "tag " + HexByte(e.tag) + " with contents");
        value.kind = e.tag == kTagNull             ? ValueKind::kNull
                     : e.tag == kTagNoSuchObject   ? ValueKind::kNoSuchObject
                     : e.tag == kTagNoSuchInstance ? ValueKind::kNoSuchInstance
                                                   : ValueKind::kEndOfMibView;
        return true;
    case kTagInteger:
        value.kind = ValueKind::kInteger;
        // Up to eight bytes here, so a bound INTEGER may exceed the 32 bits allowed for the header
        // integers.
        return ReadSigned(e, 8, value.integer, what, why);
    case kTagOctets:
        value.kind = ValueKind::kOctets;
        // Copied as raw bytes; its length is limited only by the datagram.
        value.octets.assign(reinterpret_cast<const char*>(e.data), e.size);
        return true;
    case kTagOid:
        value.kind = ValueKind::kObjectId;
        return ReadOid(e, value.oid, what, why);
    case kTagIpAddress:
        if (e.size != 4) return Fail(why, what, "IpAddress of " + std::to_string(e.size) + " bytes");
        value.kind = ValueKind::kIpAddress;
        value.octets.assign(reinterpret_cast<const char*>(e.data), e.size);
        return true;
    case kTagCounter32:
    case kTagGauge32:
    case kTagTimeTicks:
        value.kind = e.tag == kTagCounter32 ? ValueKind::kCounter32
                     : e.tag == kTagGauge32 ? ValueKind::kGauge32
                                            : ValueKind::kTimeTicks;
        return ReadUnsigned32(e, value.integer, what, why);
    default:
        return Fail(why, what, "unknown value tag " + HexByte(e.tag));
    }
}

bool DecodeMessage(const unsigned char* data, std::size_t size, Message& m, std::string* why) {
    if (size == 0 || !data) return Fail(why, "message", "empty");
    // Oversized input is refused before any parsing.
    if (size > kMaxMessageSize) return Fail(why, "message", "larger than " + std::to_string(kMaxMessageSize) + " bytes");

    Reader datagram(data, size, why);
    Element outer;
    // The outer SEQUENCE must fill the datagram exactly; any bytes after it fail as trailing
    // bytes.
    if (!datagram.Expect("message", kTagSequence, outer) || !datagram.ExpectEnd("message")) return false;

    Reader message(outer, why);
    std::int32_t version = 0;
    if (!ReadInteger32(message, "version", version, why)) return false;
    if (version != 0 && version != 1) return Fail(why, "version", "unsupported version " + std::to_string(version));
    m.version = version;

    Element community;
    if (!message.Expect("community", kTagOctets, community)) return false;
    m.community.assign(reinterpret_cast<const char*>(community.data), community.size);

    Element pdu;
    if (!message.Next("PDU", pdu)) return false;
    // Only the four PduType tags pass, so the cast below always names one of its enumerators.
    if (pdu.tag < 0xA0 || pdu.tag > 0xA3) return Fail(why, "PDU", "unknown PDU type " + HexByte(pdu.tag));
    m.type = static_cast<PduType>(pdu.tag);
    // The PDU must be the last element of the message.
    if (!message.ExpectEnd("message")) return false;

    Reader fields(pdu, why);
    if (!ReadInteger32(fields, "request id", m.requestId, why) ||
        !ReadInteger32(fields, "error status", m.errorStatus, why) ||
        !ReadInteger32(fields, "error index", m.errorIndex, why)) {
        return false;
    }
    Element list;
    if (!fields.Expect("bindings", kTagSequence, list) || !fields.ExpectEnd("PDU")) return false;

    // m may be left partly filled when a later binding fails; Decode copies it out only on
    // success.
    m.bindings.clear();
    Reader bindings(list, why);
    while (!bindings.AtEnd()) {
        // Checked before each read, so the binding after kMaxBindings fails even when the list is
        // otherwise well formed.
        if (m.bindings.size() >= kMaxBindings) {
            return Fail(why, "bindings", "more than " + std::to_string(kMaxBindings));
        }
        Element pair;
        if (!bindings.Expect("binding", kTagSequence, pair)) return false;
        Reader binding(pair, why);
        Element name;
        Element value;
        VarBind bound;
        // Each binding is exactly an OID name followed by one value whose tag ReadValue knows,
        // with nothing after it.
        if (!binding.Expect("name", kTagOid, name) || !ReadOid(name, bound.name, "name", why) ||
            !binding.Next("value", value) || !ReadValue(value, bound.value, why) || !binding.ExpectEnd("binding")) {
            return false;
        }
        m.bindings.push_back(std::move(bound));
    }
    return true;
}

// Short form for 0..127; longer lengths write their bytes high first after 0x80|count, e.g. 300
// gives 0x82 0x01 0x2C.
void PutLength(std::string& out, std::size_t length) {
    if (length < 0x80) {
        out += static_cast<char>(length);
        return;
    }
    unsigned char bytes[sizeof(std::size_t)];
    std::size_t count = 0;
    for (; length; length >>= 8) bytes[count++] = static_cast<unsigned char>(length);
    out += static_cast<char>(0x80 | count);
    while (count) out += static_cast<char>(bytes[--count]);
}

// The contents must be complete before this call, because their size is written first; this is why
// encoding builds the innermost elements first.
void PutElement(std::string& out, unsigned char tag, std::string_view contents) {
    out += static_cast<char>(tag);
    PutLength(out, contents.size());
    out.append(contents);
}

// Shortest two's complement: a leading byte goes while the next one carries the same sign.
std::string SignedContents(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    char bytes[8];
    // Lays out all eight bytes high first; the loop below drops redundant leading bytes, so 128
    // keeps 00 80, -1 is FF and 0 is 00.
    for (int i = 7; i >= 0; --i, bits >>= 8) bytes[i] = static_cast<char>(bits & 0xFF);
    int start = 0;
    // Stops before the last byte, so at least one byte always remains.
    while (start < 7) {
        auto lead = static_cast<unsigned char>(bytes[start]);
        auto next = static_cast<unsigned char>(bytes[start + 1]);
        if ((lead == 0x00 && !(next & 0x80)) || (lead == 0xFF && (next & 0x80))) {
            ++start;
        } else {
            break;
        }
    }
    return std::string(bytes + start, 8 - start);
}

void PutSubIdentifier(std::string& out, std::uint64_t sub) {
    // Ten seven-bit groups hold any 64-bit value.
    char groups[10];
    int count = 0;
    do {
        groups[count++] = static_cast<char>(sub & 0x7F);
        sub >>= 7;
    } while (sub);
    while (count > 1) out += static_cast<char>(groups[--count] | 0x80);
    out += groups[0];
}

bool OidContents(const Oid& oid, std::string& out) {
    if (oid.size() < 2 || oid.size() > kMaxOidArcs || oid[0] > 2) return false;
    // First arcs 0 and 1 allow a second arc only below 40, matching how ReadOid splits the first
    // sub-identifier.
    if (oid[0] < 2 && oid[1] >= 40) return false;
    // Computed in 64 bits so 2.4294967295 cannot wrap, then refused above 2^32-1 as ReadOid would;
    // 1.3 gives 43.
    std::uint64_t first = 40u * oid[0] + std::uint64_t{oid[1]};
    if (first > kMaxArc) return false;
    out.clear();
    PutSubIdentifier(out, first);
    for (std::size_t i = 2; i < oid.size(); ++i) PutSubIdentifier(out, oid[i]);
    return true;
}

bool PutValue(std::string& out, const Value& value) {
    std::string contents;
    switch (value.kind) {
    case ValueKind::kNull: PutElement(out, kTagNull, {}); return true;
    case ValueKind::kNoSuchObject: PutElement(out, kTagNoSuchObject, {}); return true;
    case ValueKind::kNoSuchInstance: PutElement(out, kTagNoSuchInstance, {}); return true;
    case ValueKind::kEndOfMibView: PutElement(out, kTagEndOfMibView, {}); return true;
    case ValueKind::kInteger: PutElement(out, kTagInteger, SignedContents(value.integer)); return true;
    case ValueKind::kOctets:
        if (value.octets.size() > kMaxMessageSize) return false;
        PutElement(out, kTagOctets, value.octets);
        return true;
    case ValueKind::kObjectId:
        if (!OidContents(value.oid, contents)) return false;
        PutElement(out, kTagOid, contents);
        return true;
    case ValueKind::kIpAddress:
        if (value.octets.size() != 4) return false;
        PutElement(out, kTagIpAddress, value.octets);
        return true;
    case ValueKind::kCounter32:
    case ValueKind::kGauge32:
    case ValueKind::kTimeTicks: {
        // Same range the decoder accepts; SignedContents adds a leading 00 when bit 31 is set,
        // giving the five-byte form.
        if (value.integer < 0 || static_cast<std::uint64_t>(value.integer) > kMaxArc) return false;
        unsigned char tag = value.kind == ValueKind::kCounter32 ? kTagCounter32
                            : value.kind == ValueKind::kGauge32 ? kTagGauge32
                                                                : kTagTimeTicks;
        PutElement(out, tag, SignedContents(value.integer));
        return true;
    }
    }
    // Reached only for a kind outside the enumerators.
    return false;
}

std::string EncodeMessage(const Message& m) {
    // An empty string is the failure signal throughout.
    if (m.version != 0 && m.version != 1) return {};
    auto type = static_cast<unsigned char>(m.type);
    if (type < 0xA0 || type > 0xA3) return {};
    if (m.bindings.size() > kMaxBindings || m.community.size() > kMaxMessageSize) return {};

    // Buffers are reused across bindings: pair is cleared each time, and name is cleared by
    // OidContents.
    std::string list;
    std::string pair;
    std::string name;
    for (const VarBind& binding : m.bindings) {
        pair.clear();
        if (!OidContents(binding.name, name)) return {};
        PutElement(pair, kTagOid, name);
        if (!PutValue(pair, binding.value)) return {};
        PutElement(list, kTagSequence, pair);
        // Checked per binding, so an oversized list stops early instead of after every binding is
        // encoded.
        if (list.size() > kMaxMessageSize) return {};
    }

    std::string pdu;
    PutElement(pdu, kTagInteger, SignedContents(m.requestId));
    PutElement(pdu, kTagInteger, SignedContents(m.errorStatus));
    PutElement(pdu, kTagInteger, SignedContents(m.errorIndex));
    PutElement(pdu, kTagSequence, list);

    std::string body;
    PutElement(body, kTagInteger, SignedContents(m.version));
    PutElement(body, kTagOctets, m.community);
    // The PduType value itself serves as the PDU's tag.
    PutElement(body, type, pdu);

    std::string out;
    PutElement(out, kTagSequence, body);
    // This last check covers the community, header integers and all lengths together.
    if (out.size() > kMaxMessageSize) return {};
    return out;
}

}  // namespace

std::string Encode(const Message& message) {
    try {
        // An exception from string growth becomes an empty result, the same as a message that
        // cannot be encoded.
        return EncodeMessage(message);
    } catch (const std::exception&) {
        return {};
    }
}

bool Decode(const void* data, std::size_t size, Message& out, std::string* why) {
    try {
        // Into a scratch message, so a refused datagram leaves `out` as it was.
        Message m;
        if (!DecodeMessage(static_cast<const unsigned char*>(data), size, m, why)) return false;
        out = std::move(m);
        return true;
    } catch (const std::exception&) {
        if (why) *why = "out of memory";
        return false;
    }
}

bool ParseOid(std::string_view text, Oid& out) {
    try {
        // Only one leading dot is dropped.
        if (!text.empty() && text.front() == '.') text.remove_prefix(1);
        Oid oid;
        std::size_t i = 0;
        for (;;) {
            std::uint64_t arc = 0;
            std::size_t digits = 0;
            // Reads digits up to the next dot; "1..3", a trailing dot and empty text each end an
            // arc with zero digits and fail.
            for (; i < text.size() && text[i] != '.'; ++i, ++digits) {
                if (text[i] < '0' || text[i] > '9') return false;
                arc = arc * 10 + static_cast<unsigned>(text[i] - '0');
                // Checked per digit, so an overlong arc fails before arc can overflow.
                if (arc > kMaxArc) return false;
            }
            if (digits == 0 || oid.size() >= kMaxOidArcs) return false;
            oid.push_back(static_cast<std::uint32_t>(arc));
            if (i == text.size()) break;
            ++i;  // the dot
        }
        // out is replaced only on success.
        if (oid.size() < 2) return false;
        out = std::move(oid);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string OidText(const Oid& oid) {
    try {
        std::string text;
        // An empty OID gives empty text.
        for (std::uint32_t arc : oid) {
            if (!text.empty()) text += '.';
            text += std::to_string(arc);
        }
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

Value OctetsValue(std::string_view text) {
    Value value;
    try {
        // kind is set after the copy, so if the copy throws the result stays a null value.
        value.octets.assign(text);
        value.kind = ValueKind::kOctets;
    } catch (const std::exception&) {
    }
    return value;
}

Value IntegerValue(std::int64_t number) {
    Value value;
    value.kind = ValueKind::kInteger;
    value.integer = number;
    return value;
}

Value IpAddressValue(const unsigned char address[4]) {
    Value value;
    try {
        value.octets.assign(reinterpret_cast<const char*>(address), 4);
        value.kind = ValueKind::kIpAddress;
    } catch (const std::exception&) {
    }
    return value;
}

std::string ValueText(const Value& value) {
    try {
        switch (value.kind) {
        case ValueKind::kOctets: return value.octets;
        case ValueKind::kIpAddress: {
            std::string text;
            for (char byte : value.octets) {
                if (!text.empty()) text += '.';
                // The cast to unsigned char makes byte 200 print as 200, not as a negative number.
                text += std::to_string(static_cast<unsigned char>(byte));
            }
            return text;
        }
        case ValueKind::kInteger:
        case ValueKind::kCounter32:
        case ValueKind::kGauge32:
        case ValueKind::kTimeTicks: return std::to_string(value.integer);
        case ValueKind::kObjectId: return OidText(value.oid);
        default: return {};
        }
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace snmp
