// Objects and fixed controls of a page: their sections, numbers, colours, fonts, pictures,
// files, OS filters, commands and whether their texts fit.
#include "page_walk.h"

#include "commands/command_line.h"
#include "common/ansi_text.h"
#include "profile/profile.h"
#include "text_fit.h"
#include "wizard/object_keys.h"
#include "wizard/object_kind.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace setup_check {
namespace {

using setup::wizard::ObjectKind;

std::string Trim(const std::string& text) {
    return setup::commands::Trim(text, " \t");
}

// Only these kinds go into the boxes that Objects checks against the page rectangle and for
// overlaps. Lang is listed here, but Object still leaves it out of the boxes.
bool IsControl(ObjectKind kind) {
    return kind == ObjectKind::Link || kind == ObjectKind::Static || kind == ObjectKind::Button ||
           kind == ObjectKind::Lang || kind == ObjectKind::Edit || kind == ObjectKind::Avi ||
           kind == ObjectKind::ResultList || kind == ObjectKind::Bitmap;
}

// A picture named by a file rather than by a resource of the module.
bool LooksLikeFile(const std::string& name) {
    // Any backslash, slash or dot makes the name a file: "logo.bmp" goes to the medium check,
    // while "LOGO" is looked up as a bitmap resource.
    return name.find('\\') != std::string::npos || name.find('/') != std::string::npos ||
           name.find('.') != std::string::npos;
}

// Key -> (section that gives it, raw value), later sections of the chain overriding.
using KeyMap = std::map<std::string, std::pair<std::string, std::string>>;

}  // namespace

// Silent when IsNumberTuple accepts raw as count numbers. Otherwise it reports SC504 at the line
// of that key in that section.
void PageWalk::Tuple(SetKind kind, const std::string& section, const std::string& key, const std::string& raw,
                     int count) {
    if (setup::wizard::IsNumberTuple(raw, count)) return;
    const WHERE where = At(kind, section, key);
    run_.sink.Report(where.file, where.line, "SC504",
                     key + " \"" + raw + "\" of [" + section + "] is not " + std::to_string(count) + " numbers");
}

// A colour must first pass the three-number tuple check. Then each of the first three non-empty
// comma pieces must lie in 0..255, so "255,128,0" passes and "256,0,0" gives SC505.
void PageWalk::Colour(SetKind kind, const std::string& section, const std::string& key, const std::string& raw) {
    bool good = setup::wizard::IsNumberTuple(raw, 3);
    if (good) {
        const std::vector<std::string> parts = setup::commands::SplitCommaList(raw);
        int seen = 0;
        for (const std::string& part : parts) {
            if (part.empty()) continue;
            // The dword is read as a signed 32-bit value, so one with its top bit set counts as
            // negative. It fails the range test the same as a value above 255 does.
            const long number = static_cast<long>(static_cast<std::int32_t>(CProfile::StringToDword(part.c_str())));
            if (number < 0 || number > 255) good = false;
            // Only the first three non-empty pieces are tested.
            if (++seen == 3) break;
        }
    }
    if (good) return;
    const WHERE where = At(kind, section, key);
    run_.sink.Report(where.file, where.line, "SC505",
                     key + " \"" + raw + "\" of [" + section + "] is not three numbers from 0 to 255");
}

// A missing font section gives SC204 at the referring key and stops. A font without LF_HEIGHT
// passes silently. Otherwise the height must be one number with no comma and a magnitude up to
// 200: "-12" passes, while "300" or "12,0" give SC506 at the LF_HEIGHT line.
void PageWalk::Font(const std::string& name, const WHERE& where) {
    if (!run_.SectionExists(SetKind::Configure, name)) {
        run_.sink.Report(where.file, where.line, "SC204", "font section [" + name + "] does not exist");
        return;
    }
    run_.Reach(SetKind::Configure, name);
    std::string raw;
    if (!run_.Raw(SetKind::Configure, name, "LF_HEIGHT", raw)) return;
    const long height = static_cast<long>(static_cast<std::int32_t>(CProfile::StringToDword(raw.c_str())));
    const bool number = setup::wizard::IsNumberTuple(raw, 1) && raw.find(',') == std::string::npos;
    if (!number || std::labs(height) > 200) {
        const WHERE at = At(SetKind::Configure, name, "LF_HEIGHT");
        run_.sink.Report(at.file, at.line, "SC506",
                         "LF_HEIGHT \"" + raw + "\" of [" + name + "] is no usable font height");
    }
}

// Empty names are skipped. Names that look like files are checked on the medium. Resource names
// are checked only when the run has a resource module; without one nothing is reported.
void PageWalk::Bitmap(const std::string& name, const WHERE& where) {
    if (name.empty()) return;
    if (LooksLikeFile(name)) {
        MediumFile(name, where, "picture");
        return;
    }
    const PeResources* resources = run_.Resources();
    if (!resources) return;
    if (!resources->HasBitmap(name))
        run_.sink.Report(where.file, where.line, "SC509", "bitmap " + name + " is not in the resource module");
}

// When MediumPathOf gives no path, there is nothing to look for on the medium. SC601 comes only
// for a known relative path that the file set lacks.
void PageWalk::MediumFile(const std::string& value, const WHERE& where, const std::string& what) {
    std::optional<std::string> relative = run_.MediumPathOf(value);
    if (!relative || run_.files.Exists(*relative)) return;
    run_.sink.Report(where.file, where.line, "SC601", what + " " + *relative + " is not on the medium");
}

// Each non-empty comma piece must equal one of the OS_DEFINE names after FoldName on both sides.
// Every unmatched piece gives its own SC603 at the same line.
void PageWalk::OsFilter(const std::string& list, const WHERE& where) {
    for (const std::string& piece : setup::commands::SplitCommaList(list)) {
        if (piece.empty()) continue;
        auto same = [&piece](const std::string& os) { return FoldName(os) == FoldName(piece); };
        if (std::none_of(run_.allOsDefines.begin(), run_.allOsDefines.end(), same))
            run_.sink.Report(where.file, where.line, "SC603",
                             "OS filter names " + piece + ", which OS_DEFINE does not define");
    }
}

// Nothing is measured without text, without a positive box, or without a language, whose code page
// TextFitsBox needs. The font's LF_HEIGHT replaces the box's height only when its magnitude is
// 1..200. A non-zero LF_BOLD makes the box bold.
void PageWalk::TextFit(const std::string& object, const std::string& text, const std::string& font, int cx, int cy,
                       bool wraps, const WHERE& where) {
    if (text.empty() || cx <= 0 || cy <= 0 || !run_.language) return;
    TEXT_BOX box;
    box.width = cx;
    box.height = cy;
    box.wraps = wraps;
    if (!font.empty()) {
        unsigned long height = 0, bold = 0;
        if (run_.Set(SetKind::Configure).GetDword(font.c_str(), "LF_HEIGHT", &height)) {
            const long h = std::labs(static_cast<long>(static_cast<std::int32_t>(height)));
            if (h > 0 && h <= 200) box.fontHeight = static_cast<int>(h);
        }
        if (run_.Set(SetKind::Configure).GetDword(font.c_str(), "LF_BOLD", &bold)) box.bold = bold != 0;
    }
    int needed = 0, shown = 0, widest = 0;
    if (TextFitsBox(text, run_.language->codePage, box, needed, shown, &widest)) return;
    // A one-line control whose line count still fits is too wide, so the widest line is reported.
    // In every other case the report gives the lines needed against the lines shown.
    if (!wraps && needed <= shown)
        run_.sink.Report(where.file, where.line, "SC405",
                         "text of [" + object + "] is about " + std::to_string(widest) +
                             " pixels wide; the control has " + std::to_string(cx));
    else
        run_.sink.Report(where.file, where.line, "SC405",
                         "text of [" + object + "] needs about " + std::to_string(needed) + " line(s) of " +
                             std::to_string(cx) + " pixels; the control shows " + std::to_string(shown));
}

// objects_ holds folded names shared with FixedControl. The box is collected each time a page
// lists the object, but everything after the box step runs only the first time the object is met.
void PageWalk::Object(const std::string& name, const WHERE& where, const std::string& page,
                      std::vector<CONTROL_BOX>& boxes) {
    const ObjectKind kind = setup::wizard::ClassifyObject(name);
    if (!run_.SectionExists(SetKind::Configure, name)) {
        run_.sink.Report(where.file, where.line, "SC202", "object section [" + name + "] does not exist");
        return;
    }
    run_.Reach(SetKind::Configure, name);
    const bool first = objects_.insert(FoldName(name)).second;
    if (kind == ObjectKind::None) {
        if (first) run_.sink.Report(where.file, where.line, "SC503", "[" + name + "] names no object kind: ignored");
        return;
    }
    // Drawn shapes take only their own section. Other kinds follow BASE_ON through BaseChain,
    // which resets chain to start with name.
    std::vector<std::string> chain{name};
    if (!setup::wizard::IsDrawnShape(kind)) BaseChain(name, chain);
    KeyMap keys;
    // Walking from the farthest base back to name lets nearer sections overwrite inherited keys.
    // Each entry keeps the section that gives it, so later lookups and report lines point at that
    // section.
    for (auto s = chain.rbegin(); s != chain.rend(); ++s) {
        const ScannedFile& file = run_.files.Scan(run_.FileOf(SetKind::Configure));
        if (const SCANNED_SECTION* section = file.FindSection(*s))
            for (const SCANNED_LINE& line : section->lines)
                if (line.hasValue) keys[FoldName(setup::wizard::TrimObjectKey(line.key))] = {*s, line.value};
    }
    // keys.at throws for an absent key, so each use of raw, value and at below is guarded by has.
    // value re-reads the key through run_.Value in the section that gives it, then trims it.
    auto has = [&keys](const char* key) { return keys.count(key) > 0; };
    auto raw = [&keys](const char* key) { return keys.at(key).second; };
    auto value = [this, &keys](const char* key) {
        std::string text;
        run_.Value(SetKind::Configure, keys.at(key).first, key, text);
        return Trim(text);
    };
    auto at = [this, &keys](const char* key) { return At(SetKind::Configure, keys.at(key).first, key); };

    // A box is kept only when POSITION and SIZE are both two numbers. A missing SHOW counts as
    // shown, while SHOW 0 or a size that is not positive keeps the control out.
    if (IsControl(kind) && has("POSITION") && has("SIZE") && setup::wizard::IsNumberTuple(raw("POSITION"), 2) &&
        setup::wizard::IsNumberTuple(raw("SIZE"), 2)) {
        PROFILE_POINT p{};
        PROFILE_SIZE s{};
        run_.Set(SetKind::Configure).GetControl(keys.at("POSITION").first.c_str(), "POSITION", &p);
        run_.Set(SetKind::Configure).GetControl(keys.at("SIZE").first.c_str(), "SIZE", &s);
        unsigned long shown = 1;
        if (has("SHOW")) shown = CProfile::StringToDword(raw("SHOW").c_str());
        // A drop-down's SIZE includes its opened list, which may lie over other controls.
        if (shown != 0 && s.cx > 0 && s.cy > 0 && kind != ObjectKind::Lang)
            boxes.push_back(CONTROL_BOX{name, where, p.x, p.y, s.cx, s.cy});
    }
    // Per-object checks from here on run once per object, however many pages list it.
    if (!first) return;

    for (const char* key : {"POSITION", "SIZE"})
        if (has(key)) Tuple(SetKind::Configure, keys.at(key).first, key, raw(key), 2);
    for (const char* key : {"COLOR", "HI_COLOR", "DIS_COLOR", "TRANS_COLOR", "BACK_COLOR", "START_COLOR", "END_COLOR"})
        if (has(key)) Colour(SetKind::Configure, keys.at(key).first, key, raw(key));
    std::string font;
    // The font is kept for TextFit only when its section exists. Otherwise it is cleared, so the
    // text is measured with the box's default font height.
    if (has("FONT") && !value("FONT").empty()) {
        font = value("FONT");
        Font(font, at("FONT"));
        if (!run_.SectionExists(SetKind::Configure, font)) font.clear();
    }
    if (kind == ObjectKind::Bitmap && has("NAME")) Bitmap(value("NAME"), at("NAME"));
    // The ON, OFF and CLICKED pictures are checked only when USE_BITMAP_ICON is non-zero.
    if (has("USE_BITMAP_ICON") && CProfile::StringToDword(raw("USE_BITMAP_ICON").c_str()) != 0)
        for (const char* key : {"ON_BITMAP", "OFF_BITMAP", "CLICKED_BITMAP"})
            if (has(key)) Bitmap(value(key), at(key));
    if (has("TEXT_FILE")) MediumFile(value("TEXT_FILE"), at("TEXT_FILE"), "text file");
    if (has("AVI_FILE") && !value("AVI_FILE").empty()) MediumFile(value("AVI_FILE"), at("AVI_FILE"), "animation");
    if (kind == ObjectKind::DestDir && has("BROWSE_DLG") && !value("BROWSE_DLG").empty()) {
        const std::string browse = value("BROWSE_DLG");
        if (!run_.SectionExists(SetKind::Configure, browse))
            run_.sink.Report(at("BROWSE_DLG").file, at("BROWSE_DLG").line, "SC203",
                             "browse dialog section [" + browse + "] does not exist");
        else
            run_.Reach(SetKind::Configure, browse);
    }
    if (has("UNSUPPORTED_OS")) OsFilter(value("UNSUPPORTED_OS"), at("UNSUPPORTED_OS"));
    // DATA_SECTION must exist in the data file. For a Lang object, each valued line of that
    // section names a language that must be a key of [MESSAGES] in the string file. That test runs
    // only when the string file exists, and it reports at the data file's line.
    if (has("DATA_SECTION") && !value("DATA_SECTION").empty()) {
        const std::string data = value("DATA_SECTION");
        if (!run_.SectionExists(SetKind::Data, data)) {
            run_.sink.Report(at("DATA_SECTION").file, at("DATA_SECTION").line, "SC205",
                             "data section [" + data + "] is not in the data file");
        } else if (kind == ObjectKind::Lang) {
            run_.Reach(SetKind::Data, data);
            const ScannedFile& strings = run_.files.Scan(run_.FileOf(SetKind::Strings));
            const ScannedFile& dataFile = run_.files.Scan(run_.dataFile);
            if (strings.Exists())
                for (const SCANNED_LINE& line : dataFile.FindSection(data)->lines)
                    if (line.hasValue && !strings.FindKey(strings.FindSection("MESSAGES"), line.value))
                        run_.sink.Report(run_.dataFile, line.line, "SC402",
                                         "language name " + line.value + " is not in [MESSAGES] of the string file");
        }
    }
    // Up to kParamCount CMD_PARAMn keys are copied into the command before Command checks it. A
    // non-empty Param(1) can only come from a present CMD_PARAM1, so at("CMD_PARAM1") finds its
    // key.
    if (has("CMD_TYPE") && !value("CMD_TYPE").empty()) {
        CMD_INFO command;
        command.type = value("CMD_TYPE");
        for (int n = 1; n <= CMD_INFO::kParamCount; ++n) {
            const std::string key = "CMD_PARAM" + std::to_string(n);
            if (has(key.c_str())) command.SetParam(n, value(key.c_str()));
        }
        Command(command, at("CMD_TYPE"), -1, page);
        if (setup::wizard::NeedsExistingFile(command.type) && !command.Param(1).empty())
            MediumFile(command.Param(1), at("CMD_PARAM1"), "program or document");
    }
    // Buttons lose 10 pixels of width and keep their text on one line, so SIZE 80,24 is measured
    // as a 70 by 24 box. Statics and links use their full width and wrap.
    if ((kind == ObjectKind::Static || kind == ObjectKind::Link || kind == ObjectKind::Button) && has("NAME") &&
        has("SIZE")) {
        PROFILE_SIZE s{};
        if (run_.Set(SetKind::Configure).GetControl(keys.at("SIZE").first.c_str(), "SIZE", &s))
            TextFit(name, value("NAME"), font, kind == ObjectKind::Button ? s.cx - 10 : s.cx, s.cy,
                    kind != ObjectKind::Button, at("NAME"));
    }
}

// A missing section gives SC203. A section already seen returns early only when page is empty, so
// on a real page its size, text and command are checked again for that page.
void PageWalk::FixedControl(const std::string& key, const std::string& name, const WHERE& where,
                            const std::string& page) {
    if (!run_.SectionExists(SetKind::Configure, name)) {
        run_.sink.Report(where.file, where.line, "SC203", "fixed control section [" + name + "] does not exist");
        return;
    }
    run_.Reach(SetKind::Configure, name);
    if (!objects_.insert(FoldName(name)).second && page.empty()) return;
    std::string raw;
    if (run_.Raw(SetKind::Configure, name, "POSITION", raw)) Tuple(SetKind::Configure, name, "POSITION", raw, 2);
    if (run_.Raw(SetKind::Configure, name, "SIZE", raw)) Tuple(SetKind::Configure, name, "SIZE", raw, 2);
    if (run_.Raw(SetKind::Configure, name, "BACK_COLOR", raw)) Colour(SetKind::Configure, name, "BACK_COLOR", raw);
    // Fixed controls draw in the dialog font; one line high, they are buttons, radio buttons
    // and check boxes that keep their text on one line (less the box or circle before it).
    PROFILE_SIZE size{};
    std::string text;
    if (run_.Raw(SetKind::Configure, name, "SIZE", raw) && setup::wizard::IsNumberTuple(raw, 2) &&
        run_.Set(SetKind::Configure).GetControl(name.c_str(), "SIZE", &size) &&
        run_.Value(SetKind::Configure, name, "NAME", text)) {
        // Below 32 pixels high the control is treated as one line. A key containing RADIO or CHECK
        // loses 20 pixels for its glyph, so a check box of SIZE 120,20 is measured as a 100-pixel
        // line with no wrap in the default font.
        const bool oneLine = size.cy < 32;
        const std::string folded = FoldName(key);
        const bool glyph = folded.find("RADIO") != std::string::npos || folded.find("CHECK") != std::string::npos;
        TextFit(name, text, {}, glyph ? size.cx - 20 : size.cx, size.cy, !oneLine,
                At(SetKind::Configure, name, "NAME"));
    }
    std::string type;
    if (!run_.Value(SetKind::Configure, name, "CMD_TYPE", type) || Trim(type).empty()) return;
    CMD_INFO command;
    command.type = Trim(type);
    // Only CMD_PARAM1 to CMD_PARAM3 are read for fixed controls.
    for (int n = 1; n <= 3; ++n) {
        std::string param;
        if (run_.Value(SetKind::Configure, name, ("CMD_PARAM" + std::to_string(n)).c_str(), param))
            command.SetParam(n, Trim(param));
    }
    const WHERE commandAt = At(SetKind::Configure, name, "CMD_TYPE");
    // A page finishes the other way with CMD_PARAM2 (CMD_PARAM3 on pages with three ways):
    // those are pages too.
    if (setup::text::EqualsNoCase(command.type, "CT_OPEN_DLG")) {
        // Non-empty second and third parameters are queued as pages, with SC305 when missing. They
        // are cleared afterwards so Command sees only the first parameter.
        for (int n = 2; n <= 3; ++n)
            if (!Trim(command.Param(n)).empty()) Page(command.Param(n), commandAt, "SC305");
        command.SetParam(2, {});
        command.SetParam(3, {});
    }
    Command(command, commandAt, -1, page);
}

}  // namespace setup_check
