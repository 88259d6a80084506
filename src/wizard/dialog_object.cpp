/*
 * Reads one object section of the configure file into OBJECT_DATA. ReadSectionChain follows
 * BASE_ON depth-first: the deepest base is applied first, and each nearer section overwrites the
 * fields it names, so the object's own section wins. Each key is mapped by FindObjectKey to a
 * field and parsed by ReadField. A malformed value is logged and either falls back to a default or
 * leaves the field as it was. Afterwards ReadObject reads the font section and checks that a
 * file-launching command names an existing file, using the resolver that ObjectSourceOf wires to
 * CGlobal.
 */
#include "wizard/dialog_object.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/profile_set.h"
#include "wizard/object_keys.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace setup::wizard {
namespace {

// A chain of bases deeper than this is a loop the name check missed (or a configuration
// nobody means); reading stops there.
constexpr int kMaxBaseDepth = 32;
// Positions and sizes beyond this are garbage, not a layout.
constexpr long kCoordinateLimit = 32767;

// Inclusive bounds: positions are checked with low -32767, sizes with low 0; both have 32767 as
// the top.
bool InRange(long value, long low) { return value >= low && value <= kCoordinateLimit; }

std::string ReadText(const CProfileSet& profiles, const std::string& section, const std::string& key) {
    std::string value;
    // A missing key and an empty value both give "", so callers cannot tell them apart.
    if (!profiles.GetString(section.c_str(), key.c_str(), value)) value.clear();
    return value;
}

// Any non-zero number gives true. A missing key, an unreadable value or 0 gives false, so an
// ENABLE or SHOW line that is not a number turns the flag off.
bool ReadNumber(const CProfileSet& profiles, const std::string& section, const std::string& key) {
    unsigned long number = 0;
    return profiles.GetDword(section.c_str(), key.c_str(), &number) && number != 0;
}

bool IsTuple(const CProfileSet& profiles, const std::string& section, const std::string& key, int count) {
    std::string raw;
    // The raw text must have the shape of `count` numbers before GetControl is asked to parse it.
    return profiles.GetString(section.c_str(), key.c_str(), raw, false) && IsNumberTuple(raw, count);
}

// A colour given as r,g,b; false (value unchanged) when missing or not three numbers.
bool ReadColor(const CProfileSet& profiles, const std::string& section, const std::string& key, COLORREF& color) {
    unsigned long value = 0;
    if (!IsTuple(profiles, section, key, 3) || !profiles.GetControl(section.c_str(), key.c_str(), &value)) {
        // Only a non-empty value in an existing section is logged; an empty value is passed over
        // silently.
        if (profiles.SectionExists(section.c_str())) {
            std::string raw = ReadText(profiles, section, key);
            // On failure the previous colour stays, including one inherited from a base section.
            if (!raw.empty()) LogWrite("Object %s: %s = %s is not a colour (r,g,b)", section.c_str(), key.c_str(), raw.c_str());
        }
        return false;
    }
    color = static_cast<COLORREF>(value);
    return true;
}

void ReadPosition(OBJECT_DATA& object, const CProfileSet& profiles, const std::string& section, const std::string& key) {
    POINT point{};
    if (!IsTuple(profiles, section, key, 2) || !profiles.GetControl(section.c_str(), key.c_str(), &point)) {
        LogWrite("Object %s: %s is not x,y; 0,0 is used", section.c_str(), key.c_str());
        // A malformed POSITION puts the object at 0,0.
        object.position = {};
        return;
    }
    // Example: 40000,10 fails the x check, so the object is placed at 0,0.
    if (!InRange(point.x, -kCoordinateLimit) || !InRange(point.y, -kCoordinateLimit)) {
        LogWrite("Object %s: position %ld,%ld is out of range; 0,0 is used", section.c_str(), point.x, point.y);
        point = {};
    }
    object.position = point;
}

void ReadSize(OBJECT_DATA& object, const CProfileSet& profiles, const std::string& section, const std::string& key) {
    SIZE size{};
    if (!IsTuple(profiles, section, key, 2) || !profiles.GetControl(section.c_str(), key.c_str(), &size)) {
        LogWrite("Object %s: %s is not cx,cy; the control is sized to its content", section.c_str(), key.c_str());
        object.size = {};
        object.sizeGiven = false;
        return;
    }
    // Negative or oversized components fall back to sizing by content.
    if (!InRange(size.cx, 0) || !InRange(size.cy, 0)) {
        LogWrite("Object %s: size %ld,%ld is out of range; the control is sized to its content", section.c_str(),
                 size.cx, size.cy);
        size = {};
    }
    object.size = size;
    // Example: SIZE 120,0 keeps size 120,0 but leaves sizeGiven false.
    object.sizeGiven = size.cx > 0 && size.cy > 0;
}

void ReadField(OBJECT_DATA& object, const OBJECT_KEY& found, const std::string& key, const std::string& section,
               const CProfileSet& profiles) {
    switch (found.field) {
        case ObjectField::None: return;
        case ObjectField::Position: ReadPosition(object, profiles, section, key); return;
        case ObjectField::Size: ReadSize(object, profiles, section, key); return;
        case ObjectField::Name: object.name = ReadText(profiles, section, key); return;
        case ObjectField::Enable: object.enabled = ReadNumber(profiles, section, key); return;
        case ObjectField::Show: object.shown = ReadNumber(profiles, section, key); return;
        case ObjectField::Font: object.fontSection = ReadText(profiles, section, key); return;
        case ObjectField::Color:
            if (ReadColor(profiles, section, key, object.color)) object.ownTextColors = true;
            return;
        case ObjectField::HiColor:
            if (ReadColor(profiles, section, key, object.hiColor)) object.ownTextColors = true;
            return;
        case ObjectField::DisColor:
            if (ReadColor(profiles, section, key, object.disColor)) object.ownTextColors = true;
            return;
        case ObjectField::TransColor:
            if (ReadColor(profiles, section, key, object.transColor)) object.transGiven = true;
            return;
        case ObjectField::BackColor:
            if (ReadColor(profiles, section, key, object.backColor)) object.backGiven = true;
            return;
        case ObjectField::Tooltip: object.tooltip = ReadText(profiles, section, key); return;
        case ObjectField::CmdType: object.command.type = ReadText(profiles, section, key); return;
        case ObjectField::CmdParam1:
        case ObjectField::CmdParam2:
        case ObjectField::CmdParam3:
        case ObjectField::CmdParam4:
        case ObjectField::CmdParam5:
            // All five parameter fields share one path; the parameter number is taken from the
            // field found.
            object.command.SetParam(CommandParamNumber(found.field), ReadText(profiles, section, key));
            return;
        case ObjectField::UseBitmapIcon: object.useBitmapIcon = ReadNumber(profiles, section, key); return;
        case ObjectField::OnBitmap: object.onBitmap = ReadText(profiles, section, key); return;
        case ObjectField::OffBitmap: object.offBitmap = ReadText(profiles, section, key); return;
        case ObjectField::ClickedBitmap: object.clickedBitmap = ReadText(profiles, section, key); return;
        case ObjectField::Script: object.script = ReadText(profiles, section, key); return;
        case ObjectField::UnsupportedOs: object.unsupportedOs = ReadText(profiles, section, key); return;
        case ObjectField::DataSection: object.dataSection = ReadText(profiles, section, key); return;
        case ObjectField::DefaultButton: object.defaultButton = ReadNumber(profiles, section, key); return;
        case ObjectField::TextFile: object.textFile = ReadText(profiles, section, key); return;
        case ObjectField::TextAlignCenter: object.textAlignCenter = ReadNumber(profiles, section, key); return;
        case ObjectField::AviFile: object.aviFile = ReadText(profiles, section, key); return;
    }
}

// Compared ignoring case, as profile section names are.
bool SeenBefore(const std::vector<std::string>& chain, const std::string& section) {
    for (const std::string& seen : chain) {
        if (text::EqualsNoCase(seen, section)) return true;
    }
    return false;
}

// Reads the bases first (outermost last in `chain`), then the section's own lines.
void ReadSectionChain(OBJECT_DATA& object, const std::string& section, const OBJECT_SOURCE& source,
                      std::vector<std::string>& chain) {
    const CProfileSet& profiles = *source.profiles;
    // A missing base is logged against the section that named it (the last one in `chain`).
    // Control then returns to that section, which still reads its own keys.
    if (!profiles.SectionExists(section.c_str())) {
        if (!chain.empty()) LogWrite("Object %s: base section %s does not exist", chain.back().c_str(), section.c_str());
        return;
    }
    // Pushed before BASE_ON is checked so that a section naming itself is caught as a loop.
    chain.push_back(section);
    std::string base = ReadText(profiles, section, "BASE_ON");
    if (!base.empty()) {
        if (SeenBefore(chain, base)) {
            LogWrite("Object %s: BASE_ON %s leads back to a section already read; the chain stops there",
                     section.c_str(), base.c_str());
        } else if (static_cast<int>(chain.size()) >= kMaxBaseDepth) {
            LogWrite("Object %s: BASE_ON chain deeper than %d sections; the chain stops there", section.c_str(),
                     kMaxBaseDepth);
        } else {
            // Recursing before this section's own keys are read is what lets this section
            // overwrite its base's values.
            ReadSectionChain(object, base, source, chain);
        }
    }
    std::vector<std::string> keys;
    profiles.GetKeys(section.c_str(), keys);
    for (const std::string& rawKey : keys) {
        // The system's bitness is passed on, so which keys match can depend on it.
        const OBJECT_KEY found = FindObjectKey(rawKey, source.system64);
        if (found.field == ObjectField::None) continue;
        // The line's own key reads its value, quotes and all.
        ReadField(object, found, rawKey, section, profiles);
    }
}

// Valid when there is no command type, no first parameter, or a type that needs no existing file.
// Otherwise the resolver must exist and return a non-empty path; without a resolver the object is
// invalid.
bool IsValid(const OBJECT_DATA& object, const OBJECT_SOURCE& source) {
    const std::string& file = object.command.Param(1);
    if (object.command.type.empty() || file.empty() || !NeedsExistingFile(object.command.type)) return true;
    if (!source.resolveExisting) return false;
    return !source.resolveExisting(source.owner, file).empty();
}

// `owner` must be the CGlobal that ObjectSourceOf stored alongside this function.
std::string ResolveThroughGlobal(const void* owner, const std::string& value) {
    return static_cast<const CGlobal*>(owner)->ResolvePath(value, true);
}

}  // namespace

OBJECT_SOURCE ObjectSourceOf(CGlobal& global) {
    OBJECT_SOURCE source;
    source.profiles = &global.ConfigureSet();
    source.system64 = global.Is64BitSystem();
    source.resolveExisting = &ResolveThroughGlobal;
    source.owner = &global;
    return source;
}

bool ReadObject(OBJECT_DATA& object, const std::string& section, const OBJECT_SOURCE& source) {
    object.section = section;
    // Marked invalid first so that the early return for a missing section leaves it invalid.
    object.valid = false;
    if (!source.profiles || !source.profiles->SectionExists(section.c_str())) {
        LogWrite("Object section %s does not exist", section.c_str());
        return false;
    }
    std::vector<std::string> chain;
    ReadSectionChain(object, section, source, chain);
    object.section = section;
    if (!object.fontSection.empty()) {
        // When the font section is missing, fontGiven is false and the font keeps its defaults.
        object.fontGiven = ReadObjectFont(object.font, object.fontSection, *source.profiles);
        if (!object.fontGiven) LogWrite("Object %s: font section %s does not exist", section.c_str(), object.fontSection.c_str());
    }
    object.valid = IsValid(object, source);
    if (!object.valid) {
        LogWrite("Object %s: %s needs the file %s, which does not exist", section.c_str(), object.command.type.c_str(),
                 object.command.Param(1).c_str());
    }
    return object.valid;
}

bool ReadObjectFont(OBJECT_FONT& font, const std::string& section, const CProfileSet& profiles) {
    if (!profiles.SectionExists(section.c_str())) return false;
    OBJECT_FONT read;
    read.faceName = ReadText(profiles, section, "LF_FACENAME");
    unsigned long number = 0;
    // The DWORD is cast to a signed 32-bit value, so 4294967284 becomes a height of -12.
    if (profiles.GetDword(section.c_str(), "LF_HEIGHT", &number)) read.height = static_cast<std::int32_t>(number);
    if (profiles.GetDword(section.c_str(), "LF_WIDTH", &number)) read.width = static_cast<std::int32_t>(number);
    read.bold = ReadNumber(profiles, section, "LF_BOLD");
    read.italic = ReadNumber(profiles, section, "LF_ITALIC");
    read.underline = ReadNumber(profiles, section, "LF_UNDERLINE");
    // Assigned only at the end, so a missing section leaves `font` as it was. Keys absent from an
    // existing section give 0, false or "".
    font = read;
    return true;
}

}  // namespace setup::wizard
