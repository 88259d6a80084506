/*
 * Reads the resource tree of a PE32 or PE32+ image and answers lookups by resource type and name.
 * Parse takes a ByteSource (a file read piece by piece, or a span in memory). It reads the DOS
 * header, PE header, optional header and section table into Headers, then maps the resource
 * directory's RVA through the sections to a file range and reads that range once. ResourceTree
 * walks that range through the type, name and language levels, appending one ResourceEntry per
 * language. Any failure sets an error text and gives no result, and the limits below cap memory
 * and time; PeResources then searches the flat entry list linearly.
 */
#include "pe_resources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <unordered_set>

namespace setup_check {

namespace {

// Bounds a hostile file cannot stretch: real resource modules hold a few hundred resources
// with short names in a section of a few megabytes.
constexpr std::uint64_t kResourceSectionLimit = 256ull << 20;
// Caps the ResourceEntry values appended in one walk; ReadDataEntry fails once the list already
// holds this many, so the vector never grows past it.
constexpr std::size_t kEntryLimit = 1u << 18;
// Total UTF-16 units of all decoded entry names in one walk, summed across the whole tree in
// ReadKey.
constexpr std::size_t kNameUnitLimit = 1u << 22;
constexpr std::size_t kKeptNameLimit = 16u << 20;  // names copied into the entries, in bytes

// In a directory entry's name field this bit marks a named key, and in its data field a
// subdirectory; the low 31 bits are then an offset from the start of the resource section.
constexpr std::uint32_t kHighBit = 0x80000000u;
// On-disk record sizes in bytes: a directory header (named and numbered entry counts at 12 and
// 14), a directory entry (name field, data field), a data entry and a section-table row.
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::size_t kSectionHeaderSize = 40;
// The DOS header's last field, at 0x3C, holds the file offset of the PE signature.
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kPeHeaderSize = 24;  // signature and file header
// Levels count from 0: type, then name, then language, whose entries must lead to data entries
// rather than directories.
constexpr int kLanguageLevel = 2;

// Lower-case hex without leading zeros; a 64-bit value needs at most 16 digits, so 17 bytes
// suffice. Hex(255) gives "0xff", Hex(0) gives "0x0".
std::string Hex(std::uint64_t value) {
    char digits[17];
    auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    return "0x" + std::string(digits, result.ptr);
}

// Little-endian reads that need no alignment; callers must already have checked that 2 or 4 bytes
// lie in range. Bytes 34 12 give 0x1234.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Where the bytes come from: memory, or a file read piece by piece (a program with debug
// information is tens of megabytes, of which only the headers and resources are wanted).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // The bytes [offset, offset + count), or false when the source has not all of them.
    virtual bool Read(std::uint64_t offset, std::size_t count, std::vector<unsigned char>& out) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::size_t count, std::vector<unsigned char>& out) override {
        // Comparing count with size minus offset avoids computing offset + count, which could
        // wrap; offset equal to size with count 0 gives an empty vector and true.
        if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(offset + count));
        return true;
    }

private:
    std::span<const unsigned char> bytes_;
};

class FileSource : public ByteSource {
public:
    // The size is found once by seeking to the end; a failed open or a negative tellg leaves open_
    // false and size_ 0, so any Read of a nonzero count fails.
    explicit FileSource(const std::string& path) : file_(path, std::ios::binary) {
        if (!file_) return;
        file_.seekg(0, std::ios::end);
        std::streamoff end = file_.tellg();
        open_ = end >= 0;
        size_ = open_ ? static_cast<std::uint64_t>(end) : 0;
    }
    bool IsOpen() const { return open_; }
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, std::size_t count, std::vector<unsigned char>& out) override {
        if (offset > size_ || count > size_ - offset) return false;
        out.resize(count);
        // Flags left by an earlier short read would make this seek and read fail, so they are
        // cleared first and reads at any offsets can follow each other.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        // True only when all count bytes arrived; on false the caller gets a vector of count bytes
        // whose tail was not filled.
        return file_.gcount() == static_cast<std::streamsize>(count);
    }

private:
    std::ifstream file_;
    std::uint64_t size_ = 0;
    bool open_ = false;
};

// One section-table row, reduced to what MapRva needs.
struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t mapped = 0;  // bytes of the file the loader maps at virtualAddress
    std::uint32_t rawOffset = 0;
};

// Filled by ReadHeaders; resourceRva and resourceSize stay 0 when the optional header lists fewer
// than three data directories.
struct Headers {
    bool pe32Plus = false;
    std::uint32_t resourceRva = 0;
    std::uint32_t resourceSize = 0;
    std::vector<Section> sections;
};

// A place in the file for a relative virtual address: the file offset and how many bytes of
// its section follow.
struct Mapping {
    std::uint64_t fileOffset = 0;
    std::uint64_t available = 0;
};

// Returns the first section whose mapped range holds rva. A section at VA 0x1000 with 0x200 mapped
// bytes at raw offset 0x400 maps RVA 0x1010 to file offset 0x410 with 0x1F0 bytes available, while
// RVA 0x1200 misses it. A section with nothing mapped never matches, and the file offset is not
// checked against the file size here; the callers do that.
std::optional<Mapping> MapRva(const std::vector<Section>& sections, std::uint32_t rva) {
    for (const Section& s : sections) {
        if (rva < s.virtualAddress) continue;
        std::uint64_t into = rva - s.virtualAddress;
        if (into >= s.mapped) continue;
        return Mapping{s.rawOffset + into, s.mapped - into};
    }
    return std::nullopt;
}

// Lets each check end with one return; the text replaces any earlier error.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// optionalSize comes from the file header, so it can be anything from 0 to 65535; the whole
// optional header is read in one piece and then checked field by field.
bool ReadDataDirectory(ByteSource& source, std::uint64_t at, std::size_t optionalSize, Headers& headers,
                       std::string& error) {
    std::vector<unsigned char> optional;
    if (!source.Read(at, optionalSize, optional))
        return Fail(error, "truncated: the optional header (" + std::to_string(optionalSize) +
                               " bytes at " + Hex(at) + ") runs past the end of the file");
    if (optional.size() < 2) return Fail(error, "the optional header is too short for its magic number");
    std::uint16_t magic = U16(optional.data());
    if (magic != 0x10b && magic != 0x20b) return Fail(error, "unknown optional header magic " + Hex(magic));
    // 0x10b is PE32 and 0x20b is PE32+; PE32+ has wider fields, which moves the directory count
    // from offset 92 to 108.
    headers.pe32Plus = magic == 0x20b;
    const std::size_t countAt = headers.pe32Plus ? 108 : 92;
    // Each data directory is an 8-byte RVA and size, so the third starts 16 bytes after the first:
    // offset 112 in PE32, 128 in PE32+.
    const std::size_t resourceAt = countAt + 4 + 2 * 8;  // the third data directory
    if (optional.size() < countAt + 4)
        return Fail(error, "the optional header (" + std::to_string(optional.size()) +
                               " bytes) is too short for its data directories");
    // Fewer than three directories, or a header too short for the third: no resources.
    if (U32(optional.data() + countAt) < 3 || optional.size() < resourceAt + 8) return true;
    headers.resourceRva = U32(optional.data() + resourceAt);
    headers.resourceSize = U32(optional.data() + resourceAt + 4);
    return true;
}

// Section headers follow the optional header directly, so `at` is that header's offset plus its
// declared size; a count of 0 gives an empty table and succeeds.
bool ReadSections(ByteSource& source, std::uint64_t at, unsigned count, Headers& headers, std::string& error) {
    std::vector<unsigned char> table;
    if (!source.Read(at, std::size_t{count} * kSectionHeaderSize, table))
        return Fail(error, "truncated: the table of " + std::to_string(count) + " sections at " + Hex(at) +
                               " runs past the end of the file");
    headers.sections.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* p = table.data() + std::size_t{i} * kSectionHeaderSize;
        std::uint32_t virtualSize = U32(p + 8), rawSize = U32(p + 16);
        // The loader maps the raw data up to the section's virtual size.
        std::uint32_t mapped = virtualSize ? std::min(virtualSize, rawSize) : rawSize;
        // Taken from the row: VirtualAddress at 12 and PointerToRawData at 20. A virtual size of
        // 0x300 over 0x400 raw bytes maps 0x300, and a zero virtual size keeps the raw size.
        headers.sections.push_back({U32(p + 12), mapped, U32(p + 20)});
    }
    return true;
}

// Each header is read only after the one that locates it has been checked: the DOS header gives
// peAt, and the PE header gives the section count and optional-header size, which place the
// section table.
bool ReadHeaders(ByteSource& source, Headers& headers, std::string& error) {
    std::vector<unsigned char> dos;
    if (!source.Read(0, kDosHeaderSize, dos))
        return Fail(error, "not a PE file: " + std::to_string(source.Size()) + " bytes are too few for a DOS header");
    if (dos[0] != 'M' || dos[1] != 'Z') return Fail(error, "not a PE file: no MZ signature");
    // A 32-bit value that can point anywhere; the Read below does the bounds check.
    const std::uint64_t peAt = U32(dos.data() + 0x3C);
    std::vector<unsigned char> pe;
    if (!source.Read(peAt, kPeHeaderSize, pe))
        return Fail(error, "truncated: the PE header at " + Hex(peAt) + " runs past the end of the file");
    if (pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0)
        return Fail(error, "not a PE file: no PE signature at " + Hex(peAt));
    const unsigned sectionCount = U16(pe.data() + 6);
    const std::size_t optionalSize = U16(pe.data() + 20);
    const std::uint64_t optionalAt = peAt + kPeHeaderSize;
    return ReadDataDirectory(source, optionalAt, optionalSize, headers, error) &&
           ReadSections(source, optionalAt + optionalSize, sectionCount, headers, error);
}

// Encodes one code point in 1 to 4 bytes; Utf16ToUtf8 passes only non-surrogates up to 0x10FFFF.
// U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-16 little-endian units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(const unsigned char* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = U16(units + 2 * i);
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate in the last unit has no partner and
        // stays unpaired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
            char32_t low = U16(units + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Catches both unpaired high surrogates and lone low surrogates.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}

// The three-level tree (type, name, language) inside the resource section. Offsets in the
// tree are relative to its start; data entries hold relative virtual addresses.
class ResourceTree {
public:
    // bytes runs from the resource directory to the end of its section's mapped bytes, and every
    // tree offset is checked against it. headers is held by reference and must outlive the tree,
    // and fileSize bounds the data-entry checks.
    ResourceTree(std::span<const unsigned char> bytes, const Headers& headers, std::uint64_t fileSize)
        : bytes_(bytes), headers_(headers), fileSize_(fileSize) {}

    // visited_ and the counters persist across calls, so a second Walk on the same tree fails at
    // the root. path starts as numbered keys and is filled level by level.
    bool Walk(std::vector<ResourceEntry>& entries, std::string& error) {
        entries_ = &entries;
        ResourceEntry path;
        return WalkDirectory(0, 0, path, error);
    }

private:
    bool Fits(std::uint64_t offset, std::uint64_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    // Recursion is at most three directories deep, since WalkEntry refuses a subdirectory at the
    // language level.
    bool WalkDirectory(std::uint32_t offset, int level, ResourceEntry& path, std::string& error) {
        if (!Fits(offset, kDirectorySize))
            return Fail(error, "resource directory at " + Hex(offset) + " lies past the end of the resource section (" +
                                   Hex(bytes_.size()) + " bytes)");
        // Each directory is read once: a tree that reaches one twice has a loop (or would
        // multiply the work), and no linker writes one.
        if (!visited_.insert(offset).second)
            return Fail(error, "resource directory at " + Hex(offset) + " is reached twice (a loop in the tree)");
        const unsigned char* d = bytes_.data() + offset;
        // The two 16-bit counts are summed in 64 bits; all entries follow the 16-byte header back
        // to back.
        const std::uint64_t count = std::uint64_t{U16(d + 12)} + U16(d + 14);
        if (!Fits(offset + kDirectorySize, count * kDirectoryEntrySize))
            return Fail(error, "resource directory at " + Hex(offset) + " claims " + std::to_string(count) +
                                   " entries, more than the resource section holds");
        for (std::uint64_t i = 0; i < count; ++i) {
            const unsigned char* e = d + kDirectorySize + i * kDirectoryEntrySize;
            // An error in any entry ends the whole walk; entries already appended stay in the
            // vector, but Parse drops it.
            if (!WalkEntry(U32(e), U32(e + 4), level, path, error)) return false;
        }
        return true;
    }

    // path is shared along the walk: level 0 writes its type, level 1 its name, and level 2 its
    // language and data. Each appended entry is therefore a copy carrying the keys of the
    // directories above it.
    bool WalkEntry(std::uint32_t nameField, std::uint32_t dataField, int level, ResourceEntry& path,
                   std::string& error) {
        ResourceKey key;
        if (!ReadKey(nameField, key, error)) return false;
        // Data field 0x80000040 names a subdirectory at section offset 0x40, while 0x00000040
        // names a data entry there.
        const bool isDirectory = (dataField & kHighBit) != 0;
        const std::uint32_t target = dataField & ~kHighBit;
        if (level == kLanguageLevel) {
            if (isDirectory)
                return Fail(error, "resource directory at " + Hex(target) + " lies deeper than the language level");
            if (!key.isNumber) return Fail(error, "a resource language is named \"" + key.name + "\", not numbered");
            path.language = key.number;
            return ReadDataEntry(target, path, error);
        }
        if (!isDirectory)
            return Fail(error, std::string("the resource ") + (level == 0 ? "type " : "name ") +
                                   DescribeResourceKey(key) + " leads to data instead of a directory");
        (level == 0 ? path.type : path.name) = std::move(key);
        return WalkDirectory(target, level + 1, path, error);
    }

    // key must arrive default-constructed, since only the named branch sets isNumber. A named
    // field's low 31 bits locate a 16-bit unit count followed by that many UTF-16 units, with no
    // terminator.
    bool ReadKey(std::uint32_t field, ResourceKey& key, std::string& error) {
        // A numbered entry's number is its low word; the loader ignores the rest.
        if (!(field & kHighBit)) {
            key.number = field & 0xFFFF;
            return true;
        }
        const std::uint32_t at = field & ~kHighBit;
        if (!Fits(at, 2)) return Fail(error, "resource name at " + Hex(at) + " lies past the end of the resource section");
        const std::size_t units = U16(bytes_.data() + at);
        if (!Fits(at + 2, units * 2))
            return Fail(error, "resource name at " + Hex(at) + " (" + std::to_string(units) +
                                   " characters) runs past the end of the resource section");
        // The sum runs over the whole walk, so many short names trip the limit just as one long
        // one does.
        nameUnits_ += units;
        if (nameUnits_ > kNameUnitLimit)
            return Fail(error, "the resource names are longer than " + std::to_string(kNameUnitLimit) +
                                   " characters in all");
        key.isNumber = false;
        key.name = Utf16ToUtf8(bytes_.data() + at + 2, units);
        return true;
    }

    // A data entry holds the RVA at 0 and the size at 4; the fields after them are not kept.
    bool ReadDataEntry(std::uint32_t offset, ResourceEntry& path, std::string& error) {
        auto what = [&] { return "resource " + DescribeResourceKey(path.type) + "/" + DescribeResourceKey(path.name); };
        if (!Fits(offset, kDataEntrySize))
            return Fail(error, "the data entry of " + what() + " at " + Hex(offset) +
                                   " lies past the end of the resource section");
        // Checked before the append, so the list stops at exactly kEntryLimit.
        if (entries_->size() >= kEntryLimit)
            return Fail(error, "more than " + std::to_string(kEntryLimit) + " resources");
        // Every language of a resource keeps its type and name: a long name in many
        // languages must not multiply into gigabytes.
        keptNameBytes_ += path.type.name.size() + path.name.name.size();
        if (keptNameBytes_ > kKeptNameLimit)
            return Fail(error, "the resource names are too long for the number of resources");
        path.dataRva = U32(bytes_.data() + offset);
        path.dataSize = U32(bytes_.data() + offset + 4);
        // Zero-sized data is kept without a section check. Otherwise it must lie wholly within one
        // section's mapped bytes and within the file: 0x100 bytes at an RVA with only 0x80 mapped
        // bytes left fails.
        if (path.dataSize > 0) {
            std::optional<Mapping> data = MapRva(headers_.sections, path.dataRva);
            if (!data || data->available < path.dataSize || data->fileOffset > fileSize_ ||
                fileSize_ - data->fileOffset < path.dataSize)
                return Fail(error, "the data of " + what() + " (" + std::to_string(path.dataSize) + " bytes at RVA " +
                                       Hex(path.dataRva) + ") lies outside the file's sections");
        }
        entries_->push_back(path);
        return true;
    }

    std::span<const unsigned char> bytes_;
    const Headers& headers_;
    std::uint64_t fileSize_;
    std::vector<ResourceEntry>* entries_ = nullptr;
    std::unordered_set<std::uint32_t> visited_;
    std::size_t nameUnits_ = 0;
    std::size_t keptNameBytes_ = 0;
};

// The section read covers everything from resourceRva to the end of its section's mapped bytes,
// not just resourceSize bytes.
std::optional<PeResources> Parse(ByteSource& source, std::string& error) {
    Headers headers;
    if (!ReadHeaders(source, headers, error)) return std::nullopt;
    // A zero RVA or size means there is no resource directory; that is a success with no entries,
    // and the PE32+ flag is kept.
    if (headers.resourceRva == 0 || headers.resourceSize == 0) return PeResources({}, headers.pe32Plus);
    std::optional<Mapping> place = MapRva(headers.sections, headers.resourceRva);
    if (!place) {
        error = "the resource directory (RVA " + Hex(headers.resourceRva) + ") lies in no section";
        return std::nullopt;
    }
    // Checked before the read, so the buffer never grows past 256 MiB.
    if (place->available > kResourceSectionLimit) {
        error = "the resource section is larger than " + std::to_string(kResourceSectionLimit >> 20) + " MiB";
        return std::nullopt;
    }
    std::vector<unsigned char> section;
    if (!source.Read(place->fileOffset, static_cast<std::size_t>(place->available), section)) {
        error = "truncated: the resource section (" + std::to_string(place->available) + " bytes at " +
                Hex(place->fileOffset) + ") runs past the end of the file";
        return std::nullopt;
    }
    std::vector<ResourceEntry> entries;
    // The whole source size is passed, so data may lie anywhere in the file's sections, not only
    // in the resource section.
    if (!ResourceTree(section, headers, source.Size()).Walk(entries, error)) return std::nullopt;
    return PeResources(std::move(entries), headers.pe32Plus);
}

// Only a to z are folded; every other byte, including UTF-8 sequences, must match exactly. "Logo"
// equals "LOGO", but "É" and "é" differ.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

// "#123" as FindResource reads it: decimal digits only, a 16-bit value.
std::optional<unsigned> NumberOfHashName(std::string_view name) {
    // "#" alone, "#12a", "#-1" and "#70000" give no number; "#007" gives 7.
    if (name.size() < 2 || name.front() != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, fault] = std::from_chars(name.data() + 1, name.data() + name.size(), value, 10);
    if (fault != std::errc() || end != name.data() + name.size() || value > 0xFFFF) return std::nullopt;
    return value;
}

// A named type never matches a numeric one.
bool IsType(const ResourceEntry& e, unsigned type) { return e.type.isNumber && e.type.number == type; }

}  // namespace

PeResources::PeResources(std::vector<ResourceEntry> entries, bool pe32Plus)
    : entries_(std::move(entries)), pe32Plus_(pe32Plus) {}

// A linear scan over all entries, in which any language of the resource counts.
bool PeResources::Has(unsigned type, unsigned id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const ResourceEntry& e) {
        return IsType(e, type) && e.name.isNumber && e.name.number == id;
    });
}

bool PeResources::Has(unsigned type, std::string_view name) const {
    // A name starting with '#' is looked up only as a number, so it never matches a named
    // resource, and a malformed "#..." finds nothing.
    if (!name.empty() && name.front() == '#') {
        std::optional<unsigned> id = NumberOfHashName(name);
        return id && Has(type, *id);
    }
    return std::any_of(entries_.begin(), entries_.end(), [&](const ResourceEntry& e) {
        return IsType(e, type) && !e.name.isNumber && EqualsNoCaseAscii(e.name.name, name);
    });
}

// Each language gives its own entry under the same name, so the set removes repeats while the
// vector keeps the order of first appearance.
std::vector<std::string> PeResources::Names(unsigned type) const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const ResourceEntry& e : entries_) {
        if (!IsType(e, type)) continue;
        std::string name = DescribeResourceKey(e.name);
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

// Named types are left out; the set gives ascending order without repeats.
std::vector<unsigned> PeResources::Types() const {
    std::set<unsigned> types;
    for (const ResourceEntry& e : entries_)
        if (e.type.isNumber) types.insert(e.type.number);
    return {types.begin(), types.end()};
}

std::string DescribeResourceKey(const ResourceKey& key) {
    return key.isNumber ? "#" + std::to_string(key.number) : key.name;
}

// *error is written only when there is no result and the pointer is given; "cannot be read" covers
// a failed open or a failed size query.
std::optional<PeResources> ReadPeResources(const std::string& path, std::string* error) {
    std::string reason;
    FileSource source(path);
    std::optional<PeResources> result;
    if (!source.IsOpen())
        reason = "cannot be read";
    else
        result = Parse(source, reason);
    if (!result && error) *error = reason;
    return result;
}

// The span must stay valid for the call; the entries keep no pointers into it.
std::optional<PeResources> ParsePeResources(std::span<const unsigned char> image, std::string* error) {
    std::string reason;
    MemorySource source(image);
    std::optional<PeResources> result = Parse(source, reason);
    if (!result && error) *error = reason;
    return result;
}

}  // namespace setup_check
