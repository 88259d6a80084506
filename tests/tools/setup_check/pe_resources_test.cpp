/*
 * Builds PE images byte by byte in memory and checks the resource reader against them.
 * BuildResourceSection turns a list of Resources into a type, name and language tree, using Group
 * to sort it. BuildImage wraps that tree in a DOS header, PE and optional headers for PE32 or
 * PE32+, and one section header. The builder records in a Layout where each header field and the
 * first directory, data entry and name text landed. The corruption cases use it to change exactly
 * one field of a fresh image and expect an error naming it. Other cases cover lookups by name and
 * number, listings, file reading, truncation, shared directories and two modules from a Windows
 * build.
 */
#include "pe_resources.h"

#include "medium_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace setup_check {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes v little-endian at `at`, keeping only its low 16 bits; b must already hold at + 2 bytes.
void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
// Writes four bytes, least significant first, which is how every PE field in these images is
// stored.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A type or name as the file keeps it: a number, or UTF-16 text.
struct Key {
    // Used only when name is empty, and written into the entry unchanged, so values above 0xFFFF
    // reach the file as given.
    unsigned number = 0;
    // A non-empty name makes the key named, and number is then ignored.
    std::u16string name;
    // Named entries come before numbered ones, as linkers sort them.
    bool operator<(const Key& o) const {
        // Names compare by UTF-16 code unit, so letter case matters, and numbers compare by value;
        // for example Named(u"AVI") < Id(2) < Id(3).
        if (name.empty() != o.name.empty()) return !name.empty();
        return name != o.name ? name < o.name : number < o.number;
    }
};
// Id gives a key written as a number; Named gives one written as a counted UTF-16 string.
Key Id(unsigned n) { return {n, {}}; }
Key Named(std::u16string s) { return {0, std::move(s)}; }

// One leaf of the tree. Several Resources with the same type and name become separate language
// entries under one name entry.
struct Resource {
    Key type;
    Key name;
    unsigned language = 0x409;
    // Number of 0xAB filler bytes written as the data, and the size stored in its data entry.
    std::uint32_t size = 4;
};

// Where the image builder put things, for the corruption cases. Tree offsets are relative
// to the resource section.
struct Layout {
    // File offset of the PE signature, which the DOS header's word at 0x3C points to.
    std::size_t peAt = 0x40;
    // 24 bytes past the signature: a 4-byte signature plus the 20-byte file header.
    std::size_t optionalAt = 0;
    std::size_t resourceDirectoryAt = 0;  // the data directory entry (RVA, size)
    // File offset of the only section header, directly after the optional header.
    std::size_t sectionAt = 0;
    // File offset where the resource section's bytes begin; the bytes before it are headers padded
    // with zeros.
    std::size_t rsrcAt = 0x200;
    // The section's address; each data entry's RVA is built from it.
    std::uint32_t rsrcRva = 0x1000;
    // This is the directory the first type entry points to. With kPictures the first type is the
    // named AVI, since named keys sort first.
    std::size_t typeDirectory = 0;      // of the first type
    std::size_t languageDirectory = 0;  // of its first name
    std::size_t dataEntry = 0;          // of that name's first language
    std::size_t firstString = 0;    // first name text, if any
    // Length of the resource section, also written as the section's virtual and raw size.
    std::size_t rsrcSize = 0;
};

// Nests resources by type, then by name, in Key order. Resources sharing both keys stay in input
// order as languages, so a repeated language gives two entries.
std::map<Key, std::map<Key, std::vector<Resource>>> Group(const std::vector<Resource>& resources) {
    std::map<Key, std::map<Key, std::vector<Resource>>> tree;
    for (const Resource& r : resources) tree[r.type][r.name].push_back(r);
    return tree;
}

// A 16-byte header plus one 8-byte entry per child; for example, 3 children take 40 bytes.
std::size_t DirectorySize(std::size_t entries) { return 16 + 8 * entries; }

// The resource section for `resources`: directories, data entries, name texts, then data.
Bytes BuildResourceSection(const std::vector<Resource>& resources, std::uint32_t rva, Layout& layout) {
    auto tree = Group(resources);
    // A name is stored as a 16-bit length followed by its UTF-16 units, so "LOGO_BMP" takes 2 + 16
    // = 18 bytes; numbered keys store no text.
    auto textSize = [](const Key& k) { return k.name.empty() ? 0 : 2 + 2 * k.name.size(); };
    // This pass only measures each region, so that every region can start at a fixed offset before
    // any entry is written. For kPictures the regions are: root 48 bytes (4 types), name
    // directories 112, language directories 152, data entries 112 (7 leaves), name text 68 and
    // data 72, which is 564 in all.
    std::size_t typeDirs = DirectorySize(tree.size()), nameDirs = 0, langDirs = 0, dataEntries = 0, strings = 0;
    for (auto& [type, names] : tree) {
        nameDirs += DirectorySize(names.size());
        strings += textSize(type);
        for (auto& [name, langs] : names) {
            langDirs += DirectorySize(langs.size());
            dataEntries += 16 * langs.size();
            strings += textSize(name);
        }
    }
    std::size_t dataBytes = 0;
    for (const Resource& r : resources) dataBytes += r.size;

    // The buffer is zero-filled, so fields never written stay 0, such as directory characteristics
    // and each data entry's last two words.
    Bytes b(typeDirs + nameDirs + langDirs + dataEntries + strings + dataBytes, 0);
    // Cursors into each region, advanced as entries are written, in the order root, name
    // directories, language directories, data entries, name text, data.
    std::size_t nextName = typeDirs, nextLang = typeDirs + nameDirs, nextData = nextLang + langDirs,
                nextString = nextData + dataEntries, nextBytes = nextString + strings;
    // The first text written belongs to the first named key met, which for kPictures is the type
    // name AVI.
    layout.firstString = nextString;
    // Returns an entry's first word: either the number itself, or the section offset of a newly
    // written counted string with the top bit set. Each call writes a fresh copy of the text,
    // which matches how the first pass sized the region.
    auto keyField = [&](const Key& k) -> std::uint32_t {
        if (k.name.empty()) return k.number;
        std::size_t at = nextString;
        Put16(b, at, static_cast<unsigned>(k.name.size()));
        for (std::size_t i = 0; i < k.name.size(); ++i) Put16(b, at + 2 + 2 * i, k.name[i]);
        nextString += 2 + 2 * k.name.size();
        return 0x80000000u | static_cast<std::uint32_t>(at);
    };
    // Sets a directory header's named-entry count at +12 and numbered-entry count at +14.
    auto counts = [&](std::size_t at, std::size_t named, std::size_t numbered) {
        Put16(b, at + 12, static_cast<unsigned>(named));
        Put16(b, at + 14, static_cast<unsigned>(numbered));
    };
    // Named keys sort first, so this count plus the numbered rest matches the order in which the
    // loop writes the entries.
    auto namedCount = [](const auto& map) {
        std::size_t n = 0;
        for (auto& [k, v] : map) n += k.name.empty() ? 0 : 1;
        return n;
    };

    counts(0, namedCount(tree), tree.size() - namedCount(tree));
    // The root's entries follow its 16-byte header.
    std::size_t typeEntry = 16;
    // Marks the first leaf, so the Layout records the directories and data entry that the
    // corruption cases change.
    bool first = true;
    for (auto& [type, names] : tree) {
        std::size_t typeDir = nextName;
        nextName += DirectorySize(names.size());
        Put32(b, typeEntry, keyField(type));
        // The top bit in the second word marks a subdirectory; its offset counts from the start of
        // the section.
        Put32(b, typeEntry + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
        typeEntry += 8;
        counts(typeDir, namedCount(names), names.size() - namedCount(names));
        std::size_t nameEntry = typeDir + 16;
        for (auto& [name, langs] : names) {
            std::size_t langDir = nextLang;
            nextLang += DirectorySize(langs.size());
            Put32(b, nameEntry, keyField(name));
            Put32(b, nameEntry + 4, 0x80000000u | static_cast<std::uint32_t>(langDir));
            nameEntry += 8;
            // Language directories hold only numbered entries, one per Resource, in input order.
            counts(langDir, 0, langs.size());
            std::size_t langEntry = langDir + 16;
            for (const Resource& r : langs) {
                if (first) {
                    layout.typeDirectory = typeDir;
                    layout.languageDirectory = langDir;
                    layout.dataEntry = nextData;
                    first = false;
                }
                Put32(b, langEntry, r.language);
                // There is no top bit here, so the entry leads to a 16-byte data entry rather than
                // a directory.
                Put32(b, langEntry + 4, static_cast<std::uint32_t>(nextData));
                langEntry += 8;
                // A data entry holds an address in the loaded image, not a section offset. For the
                // first leaf of kPictures this is 0x1000 + 492, because the data region starts at
                // 564 - 72.
                Put32(b, nextData, rva + static_cast<std::uint32_t>(nextBytes));
                Put32(b, nextData + 4, r.size);
                nextData += 16;
                for (std::uint32_t i = 0; i < r.size; ++i) b[nextBytes + i] = 0xAB;
                nextBytes += r.size;
            }
        }
    }
    return b;
}

// A PE file of one section, .rsrc, which ends the file: cutting any byte off breaks it.
Bytes BuildImage(bool pe32Plus, const std::vector<Resource>& resources, Layout* where = nullptr) {
    Layout layout;
    // The section is built first because its size goes into both the data directory and the
    // section header.
    Bytes rsrc = BuildResourceSection(resources, layout.rsrcRva, layout);
    layout.rsrcSize = rsrc.size();
    // The fixed fields take 96 (PE32) or 112 (PE32+) bytes, followed by 16 data directories of 8
    // bytes each: 224 or 240 in all.
    const std::size_t optionalSize = pe32Plus ? 240 : 224;
    layout.optionalAt = layout.peAt + 24;
    // The resource entry is data directory 2, 16 bytes past the first one.
    layout.resourceDirectoryAt = layout.optionalAt + (pe32Plus ? 112 : 96) + 16;
    layout.sectionAt = layout.optionalAt + optionalSize;

    // The headers fit below 0x200: the section header ends by 0x170 (0x40 + 24 + 240 + 40 for
    // PE32+).
    Bytes b(layout.rsrcAt, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, static_cast<std::uint32_t>(layout.peAt));
    b[layout.peAt] = 'P';
    b[layout.peAt + 1] = 'E';
    // Machine and magic both follow pe32Plus; the parsed IsPe32Plus is checked against this
    // choice.
    Put16(b, layout.peAt + 4, pe32Plus ? 0x8664 : 0x14c);
    Put16(b, layout.peAt + 6, 1);
    // The optional header's size also places the section table, so changing it moves where the
    // parser looks.
    Put16(b, layout.peAt + 20, static_cast<unsigned>(optionalSize));
    Put16(b, layout.optionalAt, pe32Plus ? 0x20b : 0x10b);
    // Count of data directories, 16, stored just before them, 92 or 108 bytes into the optional
    // header.
    Put32(b, layout.optionalAt + (pe32Plus ? 108 : 92), 16);
    Put32(b, layout.resourceDirectoryAt, layout.rsrcRva);
    Put32(b, layout.resourceDirectoryAt + 4, static_cast<std::uint32_t>(rsrc.size()));
    std::memcpy(&b[layout.sectionAt], ".rsrc", 5);
    // The virtual size and raw size are both the section's length, so the section's data is
    // exactly the bytes appended below.
    Put32(b, layout.sectionAt + 8, static_cast<std::uint32_t>(rsrc.size()));
    Put32(b, layout.sectionAt + 12, layout.rsrcRva);
    Put32(b, layout.sectionAt + 16, static_cast<std::uint32_t>(rsrc.size()));
    Put32(b, layout.sectionAt + 20, static_cast<std::uint32_t>(layout.rsrcAt));
    // Appending last makes the section end at the end of the file, which the truncation test
    // relies on.
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    if (where) *where = layout;
    return b;
}

// Covers named and numbered names, one name in two languages, a named type, and types 3 and 16
// beside type 2, which HasBitmap searches; its 7 resources give 7 entries.
const std::vector<Resource> kPictures = {
    {Id(2), Named(u"LOGO_BMP")},
    {Id(2), Named(u"CHECK_BMP"), 0x409},
    {Id(2), Named(u"CHECK_BMP"), 0x411},
    {Id(2), Id(142)},
    {Id(3), Id(1)},
    {Id(16), Id(1), 0x409, 40},
    {Named(u"AVI"), Named(u"SEARCH_AVI"), 0x409, 12},
};

// The error pointer defaults to null for cases that check only success.
std::optional<PeResources> Parse(const Bytes& image, std::string* error = nullptr) {
    return ParsePeResources(image, error);
}

// The parameter selects PE32+ images (true) or PE32 images (false).
class PeResourcesFormatTest : public ::testing::TestWithParam<bool> {};

TEST_P(PeResourcesFormatTest, FindsBitmapsByNameAndNumberAsFindResourceDoes) {
    std::string error;
    auto resources = Parse(BuildImage(GetParam(), kPictures), &error);
    ASSERT_TRUE(resources) << error;
    EXPECT_EQ(resources->IsPe32Plus(), GetParam());

    // These cases go through HasBitmap's string form. Letter case is ignored, and "#" with decimal
    // digits means a number. "142" without "#" is a name that does not exist, and #65678 does not
    // fit 16 bits, so it is not found.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"LOGO_BMP", true},  {"logo_bmp", true},  {"Check_Bmp", true}, {"#142", true},
        {"LOGO_BM", false},  {"LOGO_BMPX", false}, {"SIDE_BMP", false}, {"#143", false},
        {"#", false},        {"#14x", false},      {"#65678", false},   {"142", false},
        {"SEARCH_AVI", false},  // named type AVI, not a bitmap
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(resources->HasBitmap(c.name), c.found) << '"' << c.name << '"';
    EXPECT_TRUE(resources->HasBitmap(142u));
    EXPECT_FALSE(resources->HasBitmap(1u));  // an icon, not a bitmap
    // Has takes a type number and then either a number or the same string form.
    EXPECT_TRUE(resources->Has(3, 1u));
    EXPECT_TRUE(resources->Has(16, "#1"));
}

TEST_P(PeResourcesFormatTest, ListsTypesAndNamesEachOnce) {
    auto resources = Parse(BuildImage(GetParam(), kPictures));
    ASSERT_TRUE(resources);
    // Only numbered types are listed, each once; the named type AVI is absent.
    EXPECT_EQ(resources->Types(), (std::vector<unsigned>{2, 3, 16}));
    // CHECK_BMP appears once though it has two languages; named entries come before the numbered
    // one.
    EXPECT_EQ(resources->Names(2), (std::vector<std::string>{"CHECK_BMP", "LOGO_BMP", "#142"}));
    // There is one element per language leaf, so 7 for kPictures.
    EXPECT_EQ(resources->Entries().size(), kPictures.size());
    bool sawAvi = false;
    for (const ResourceEntry& e : resources->Entries()) {
        // AVI is the only named type, so this loop checks exactly that one entry.
        if (e.type.isNumber) continue;
        sawAvi = true;
        EXPECT_EQ(e.type.name, "AVI");
        EXPECT_EQ(e.name.name, "SEARCH_AVI");
        EXPECT_EQ(e.dataSize, 12u);
    }
    EXPECT_TRUE(sawAvi);
}

// Each TEST_P runs twice, once per format, under the names Pe32 and Pe32Plus.
INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, PeResourcesFormatTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST(PeResourcesTest, NamesBeyondAsciiComeAsUtf8AndMatchExactly) {
    auto resources = Parse(BuildImage(true, {{Id(2), Named(u"B\u00c4R_\u65e5")}}));
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->Names(2), (std::vector<std::string>{"B\xC3\x84R_\xE6\x97\xA5"}));
    // Only the ASCII letters differ in case from the stored name; the non-ASCII bytes must match
    // as they are.
    EXPECT_TRUE(resources->HasBitmap("b\xC3\x84r_\xE6\x97\xA5"));
}

// The loader reads a numbered entry's low word only.
TEST(PeResourcesTest, NumberedEntryCountsByItsLowWord) {
    // 0x1008E has low word 0x008E, which is 142, so it is found and listed as #142.
    auto resources = Parse(BuildImage(false, {{Id(2), Id(0x1008E)}}));
    ASSERT_TRUE(resources);
    EXPECT_TRUE(resources->HasBitmap(142u));
    EXPECT_EQ(resources->Names(2), (std::vector<std::string>{"#142"}));
}

TEST(PeResourcesTest, FileWithoutResourcesHasNone) {
    // Each change removes the resource directory in one way: zero address, zero size, or a data
    // directory count of 2, which leaves out index 2. The image still parses, with no entries.
    for (auto strip : std::vector<std::function<void(Bytes&, const Layout&)>>{
             [](Bytes& b, const Layout& l) { Put32(b, l.resourceDirectoryAt, 0); },
             [](Bytes& b, const Layout& l) { Put32(b, l.resourceDirectoryAt + 4, 0); },
             [](Bytes& b, const Layout& l) { Put32(b, l.optionalAt + 108, 2); },  // two data directories
         }) {
        Layout layout;
        // Built as PE32+, where the data directory count sits at optionalAt + 108, the offset the
        // third change writes.
        Bytes image = BuildImage(true, kPictures, &layout);
        strip(image, layout);
        std::string error;
        auto resources = Parse(image, &error);
        ASSERT_TRUE(resources) << error;
        EXPECT_TRUE(resources->Entries().empty());
        EXPECT_FALSE(resources->HasBitmap("LOGO_BMP"));
    }
}

struct Corruption {
    const char* what;
    std::function<void(Bytes&, const Layout&)> apply;
    const char* error;  // a part of the expected error text
};

// Each entry changes one field of a fresh image. Tree offsets from the Layout are relative to the
// section, so rsrcAt is added to reach the file offset.
const Corruption kCorruptions[] = {
    {"empty file", [](Bytes& b, const Layout&) { b.clear(); }, "too few for a DOS header"},
    {"no MZ", [](Bytes& b, const Layout&) { b[0] = 'X'; }, "no MZ signature"},
    {"PE header offset past the end", [](Bytes& b, const Layout&) { Put32(b, 0x3C, 0xFFFFFFF0u); },
     "PE header at 0xfffffff0 runs past the end"},
    {"no PE signature", [](Bytes& b, const Layout& l) { b[l.peAt + 1] = 'X'; }, "no PE signature"},
    {"unknown magic", [](Bytes& b, const Layout& l) { Put16(b, l.optionalAt, 0x107); }, "magic 0x107"},
    {"optional header too short", [](Bytes& b, const Layout& l) { Put16(b, l.peAt + 20, 40); },
     "too short for its data directories"},
    {"optional header past the end", [](Bytes& b, const Layout& l) { b.resize(l.optionalAt + 100); },
     "optional header"},
    {"section table past the end", [](Bytes& b, const Layout& l) { Put16(b, l.peAt + 6, 0xFFFF); },
     "table of 65535 sections"},
    {"resource directory in no section", [](Bytes& b, const Layout& l) { Put32(b, l.resourceDirectoryAt, 0x9000); },
     "lies in no section"},
    {"resource section cut short", [](Bytes& b, const Layout&) { b.resize(b.size() - 1); },
     "resource section"},
    {"raw data past the end", [](Bytes& b, const Layout& l) { Put32(b, l.sectionAt + 20, 0x7FFFFF00); },
     "runs past the end of the file"},
    {"huge entry count", [](Bytes& b, const Layout& l) { Put16(b, l.rsrcAt + 14, 0xFFFF); },
     "claims 65536 entries"},  // the one named type and 65535 numbered
    {"type entry leads back to the root", [](Bytes& b, const Layout& l) { Put32(b, l.rsrcAt + 16 + 4, 0x80000000u); },
     "reached twice"},
    {"name leads back to its type's directory", [](Bytes& b, const Layout& l) {
         // The first name entry now points back at the directory that holds it, a loop one level
         // down.
         Put32(b, l.rsrcAt + l.typeDirectory + 16 + 4, 0x80000000u | static_cast<std::uint32_t>(l.typeDirectory));
     }, "reached twice"},
    {"directory offset out of range", [](Bytes& b, const Layout& l) { Put32(b, l.rsrcAt + 16 + 4, 0xFFFFFFF0u); },
     "lies past the end of the resource section"},
    {"name offset out of range", [](Bytes& b, const Layout& l) {
         // The top bit keeps the entry named, while the remaining offset lies far past the
         // section.
         Put32(b, l.rsrcAt + l.typeDirectory + 16, 0x80000000u | 0x7FFFFFF0u);
     }, "resource name at 0x7ffffff0"},
    {"name longer than the section", [](Bytes& b, const Layout& l) { Put16(b, l.rsrcAt + l.firstString, 0xFFFF); },
     "65535 characters"},
    {"type leads to data", [](Bytes& b, const Layout& l) { Put32(b, l.rsrcAt + 16 + 4, 0x40); },
     "leads to data instead of a directory"},
    {"language leads to a directory", [](Bytes& b, const Layout& l) {
         // The first language entry gets a subdirectory target at offset 0, the root, where a data
         // entry is expected.
         Put32(b, l.rsrcAt + l.languageDirectory + 16 + 4, 0x80000000u);
     }, "deeper than the language level"},
    {"named language", [](Bytes& b, const Layout& l) {
         // The language entry's ID becomes a name with the top bit set, pointing at existing text,
         // so only the named flag is wrong.
         Put32(b, l.rsrcAt + l.languageDirectory + 16, 0x80000000u | static_cast<std::uint32_t>(l.firstString));
     }, "language is named"},
    {"data entry out of range", [](Bytes& b, const Layout& l) {
         // An offset 8 bytes before the section end leaves less than the 16 bytes a data entry
         // needs.
         Put32(b, l.rsrcAt + l.languageDirectory + 16 + 4, static_cast<std::uint32_t>(l.rsrcSize - 8));
     }, "data entry of resource"},
    {"data outside the sections", [](Bytes& b, const Layout& l) { Put32(b, l.rsrcAt + l.dataEntry, 0x50); },
     "lies outside the file's sections"},
    {"data larger than its section", [](Bytes& b, const Layout& l) { Put32(b, l.rsrcAt + l.dataEntry + 4, 0x7FFFFFFF); },
     "lies outside the file's sections"},
};

TEST(PeResourcesTest, DamagedFilesGiveAnErrorNamingTheFault) {
    for (bool pe32Plus : {false, true}) {
        for (const Corruption& c : kCorruptions) {
            SCOPED_TRACE(std::string(c.what) + (pe32Plus ? " (PE32+)" : " (PE32)"));
            Layout layout;
            Bytes image = BuildImage(pe32Plus, kPictures, &layout);
            // The intact image must parse, so any failure below comes from the change alone.
            ASSERT_TRUE(Parse(image));
            c.apply(image, layout);
            std::string error;
            EXPECT_FALSE(Parse(image, &error));
            // The error must contain the expected part, which names the faulty field.
            EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error;
        }
    }
}

TEST(PeResourcesTest, EveryTruncationIsAnError) {
    const Bytes image = BuildImage(false, kPictures);
    // Every proper prefix, from 0 bytes up to one byte short, must fail with a message. Because
    // the section ends the file, even the last byte is needed.
    for (std::size_t length = 0; length < image.size(); ++length) {
        std::string error;
        EXPECT_FALSE(ParsePeResources(std::span(image.data(), length), &error)) << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

// 65535 names sharing one language directory: each directory is walked once, so a few
// bytes cannot multiply the work (nor, with more levels shared, make it exponential).
TEST(PeResourcesTest, SharedDirectoriesDoNotMultiplyTheWork) {
    Layout layout;
    Bytes image = BuildImage(true, {{Id(2), Id(1)}}, &layout);
    const std::size_t rsrcEnd = image.size();
    image.resize(rsrcEnd + 16 + 8 * 0xFFFF, 0);
    // A second-level directory with 65535 entries, every one leading to the same directory.
    const std::size_t bigDir = rsrcEnd - layout.rsrcAt;
    Put16(image, rsrcEnd + 14, 0xFFFF);
    for (std::size_t i = 0; i < 0xFFFF; ++i) {
        // IDs 0 to 65534 make the entries distinct, yet each one has the same subdirectory target.
        Put32(image, rsrcEnd + 16 + 8 * i, static_cast<std::uint32_t>(i));
        Put32(image, rsrcEnd + 16 + 8 * i + 4, 0x80000000u | static_cast<std::uint32_t>(layout.languageDirectory));
    }
    // The first type now leads to the big directory instead of its own name directory.
    Put32(image, layout.rsrcAt + 16 + 4, 0x80000000u | static_cast<std::uint32_t>(bigDir));
    const std::uint32_t newSize = static_cast<std::uint32_t>(image.size() - layout.rsrcAt);
    // The virtual and raw sizes grow so the added directory lies inside the section; the data
    // directory's size stays as built.
    Put32(image, layout.sectionAt + 8, newSize);
    Put32(image, layout.sectionAt + 16, newSize);
    std::string error;
    EXPECT_FALSE(Parse(image, &error));
    // The parse must fail, naming a directory reached twice.
    EXPECT_NE(error.find("reached twice"), std::string::npos) << error;
}

TEST(PeResourcesTest, MissingFileCannotBeRead) {
    std::string error;
    EXPECT_FALSE(ReadPeResources("/nonexistent/KXres.dll", &error));
    // A missing path gives exactly this text and no more.
    EXPECT_EQ(error, "cannot be read");
}

TEST(PeResourcesTest, ReadsAFileLikeItsBytes) {
    const Bytes image = BuildImage(false, kPictures);
    const std::string path = ::testing::TempDir() + "pe_resources_test.dll";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    std::string error;
    auto resources = ReadPeResources(path, &error);
    // The file is removed before the assertion, which would otherwise return early and leave it
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(resources) << error;
    EXPECT_EQ(resources->Names(2), (std::vector<std::string>{"CHECK_BMP", "LOGO_BMP", "#142"}));
}


// The stand-in resource module the Windows build makes (kxres.rc): the reader sees what
// Setup loads by name.
TEST(PeResourcesWindowsBuildTest, StandInModuleHoldsEveryPictureSetupNames) {
    const std::string path = setup_check_test::WindowsBuildFile("standins/KXres.dll").string();
    // The test fails with a message explaining the missing build output when the module does not
    // exist.
    ASSERT_TRUE(std::filesystem::exists(path)) << setup_check_test::MissingBuildMessage(path);
    std::string error;
    auto resources = ReadPeResources(path, &error);
    ASSERT_TRUE(resources) << path << ": " << error;
    // Eleven names, but only ten distinct ones: radio_bmp matches RADIO_BMP because letter case is
    // ignored, which explains the 10 below.
    for (const char* name : {"BACKGROUND_BMP", "LOGO_BMP", "SIDE_BMP", "INIT_BMP", "IDB_OFF_BUTTON", "IDB_ON_BUTTON",
                             "IDB_CLICKED_BUTTON", "CHECK_BMP", "CHECK_BMP_R", "RADIO_BMP", "radio_bmp"})
        EXPECT_TRUE(resources->HasBitmap(name)) << name;
    EXPECT_FALSE(resources->HasBitmap("NO_SUCH_BMP"));
    EXPECT_EQ(resources->Names(kResourceTypeBitmap).size(), 10u);
    EXPECT_TRUE(resources->Has(16, 1u));  // VS_VERSION_INFO
}

// The program's own pictures are numbered (the result list's strips 142 and 145), in a file
// of tens of megabytes of which only the headers and resources are read.
TEST(PeResourcesWindowsBuildTest, ProgramHoldsItsNumberedStrips) {
    const std::string path = setup_check_test::WindowsBuildFile("src/app/exe/Setup.exe").string();
    ASSERT_TRUE(std::filesystem::exists(path)) << setup_check_test::MissingBuildMessage(path);
    std::string error;
    auto resources = ReadPeResources(path, &error);
    ASSERT_TRUE(resources) << path << ": " << error;
    // A numbered bitmap is found by number and by its "#" string form alike.
    EXPECT_TRUE(resources->HasBitmap(142u));
    EXPECT_TRUE(resources->HasBitmap("#145"));
    EXPECT_FALSE(resources->HasBitmap("LOGO_BMP"));
}

}  // namespace
}  // namespace setup_check
