#pragma once
// The resource directory of a PE32 or PE32+ file (the medium's resource module, the program
// itself), read without the platform: which resources the file holds, by type, name and
// language. Every offset, count and size is checked against the file, so a damaged or
// hostile file gives an error text, never a crash or an endless walk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace setup_check {

inline constexpr unsigned kResourceTypeBitmap = 2;  // RT_BITMAP

// A resource type or name: a number, or a name (UTF-16 in the file, UTF-8 here).
struct ResourceKey {
    bool isNumber = true;
    unsigned number = 0;
    std::string name;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    unsigned language = 0;
    std::uint32_t dataRva = 0;
    std::uint32_t dataSize = 0;
};

class PeResources {
public:
    PeResources() = default;
    PeResources(std::vector<ResourceEntry> entries, bool pe32Plus);

    // A name is looked up as FindResource does: "#123" means number 123, any other name
    // compares without regard to case (ASCII letters; other characters as UTF-8 bytes).
    bool Has(unsigned type, unsigned id) const;
    bool Has(unsigned type, std::string_view name) const;
    bool HasBitmap(unsigned id) const { return Has(kResourceTypeBitmap, id); }
    bool HasBitmap(std::string_view name) const { return Has(kResourceTypeBitmap, name); }

    // The resources of a type as FindResource names them ("LOGO_BMP", "#142"), each once.
    std::vector<std::string> Names(unsigned type) const;
    // The numbered types present, each once, ascending.
    std::vector<unsigned> Types() const;

    const std::vector<ResourceEntry>& Entries() const { return entries_; }
    bool IsPe32Plus() const { return pe32Plus_; }

private:
    std::vector<ResourceEntry> entries_;
    bool pe32Plus_ = false;
};

// Printable form of a key as FindResource takes it: the name, or "#" and the number.
std::string DescribeResourceKey(const ResourceKey& key);

// Reads only the headers and the resource section, so a large program costs little. A file
// without a resource directory gives an empty set. On failure `error` (if given) says why.
std::optional<PeResources> ReadPeResources(const std::string& path, std::string* error);
// The same over a file's bytes in memory.
std::optional<PeResources> ParsePeResources(std::span<const unsigned char> image, std::string* error);

}  // namespace setup_check
