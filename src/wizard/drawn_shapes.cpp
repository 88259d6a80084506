/*
 * Reads the page's drawn shapes from their configuration sections and paints them with GDI.
 * ReadDrawnShape starts from DRAWN_SHAPE's defaults and replaces each field only when its key is
 * present, well formed and in range, logging the rest. PaintDrawnShape then picks the painter for
 * the kind. Zero sizes mean nothing is painted, and the gradient painter falls back to a solid
 * fill when the bound GradientFill fails.
 */
#include "wizard/drawn_shapes.h"

#include "common/ansi_text.h"
#include "common/api_function.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/unique_handle.h"
#include "environment/profile_set.h"
#include "wizard/object_font.h"
#include "wizard/object_keys.h"

#include <windows.h>

namespace setup::wizard {
namespace {

// Positions may run from -32767 to 32767 and sizes from 0 to 32767 (see Sane); LINE_WIDTH from 1
// to 100.
constexpr long kCoordinateLimit = 32767;
constexpr int kLineWidthLimit = 100;
// The title box starts this far right of the frame's left side.
constexpr int kTitleIndent = 8;

// A key that is there but not what it should be is a configuration fault worth a log line;
// a missing key is simply the default.
void LogUnreadable(const CProfileSet& profiles, const std::string& section, const char* key, const char* expected) {
    // Logs only when the key holds a non-empty value; a missing or empty key stays silent.
    std::string raw;
    if (!profiles.GetString(section.c_str(), key, raw, false) || raw.empty()) return;
    LogWrite("Shape %s: %s = %s is not %s", section.c_str(), key, raw.c_str(), expected);
}

// The number reader takes words as 0: "left,top" would be a position.
bool IsTuple(const CProfileSet& profiles, const std::string& section, const char* key, int count) {
    std::string raw;
    // The tuple check comes first because GetControl alone would read words as zeros.
    return profiles.GetString(section.c_str(), key, raw, false) && IsNumberTuple(raw, count);
}

// On failure the colour is left as it was, so the field keeps its default; true only when three
// numbers were read.
bool ReadColor(const CProfileSet& profiles, const std::string& section, const char* key, COLORREF& color) {
    unsigned long value = 0;
    if (!IsTuple(profiles, section, key, 3) || !profiles.GetControl(section.c_str(), key, &value)) {
        LogUnreadable(profiles, section, key, "a colour (r,g,b)");
        return false;
    }
    color = static_cast<COLORREF>(value);
    return true;
}

bool Sane(long value, long low) { return value >= low && value <= kCoordinateLimit; }

void ReadGroupBoxTitle(DRAWN_SHAPE& shape, const CProfileSet& profiles) {
    std::string name;
    if (!profiles.GetString(shape.section.c_str(), "NAME", name)) return;
    // NAME is cut to the length text::WholeCharacterLength gives for the limit of 259 before it is
    // stored.
    name.resize(text::WholeCharacterLength(name, kGroupBoxNameLimit));
    shape.name = name;
    std::string fontSection;
    if (profiles.GetString(shape.section.c_str(), "FONT", fontSection) && !fontSection.empty()) {
        shape.fontGiven = ReadObjectFont(shape.font, fontSection, profiles);
        if (!shape.fontGiven) LogWrite("Shape %s: font section %s does not exist", shape.section.c_str(), fontSection.c_str());
    }
    // backGiven is false when BACK_COLOR is missing or malformed, and painting then uses the
    // button face colour.
    shape.backGiven = ReadColor(profiles, shape.section, "BACK_COLOR", shape.backColor);
}

void PaintLine(HDC dc, const DRAWN_SHAPE& shape) {
    // The whole rectangle is filled in COLOR, so a line's thickness comes from SIZE, not
    // LINE_WIDTH.
    UniqueGdi brush(CreateSolidBrush(shape.color));
    RECT rect = shape.Rect();
    FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

void PaintRectangle(HDC dc, const DRAWN_SHAPE& shape) {
    UniqueGdi pen(CreatePen(PS_SOLID, shape.lineWidth, shape.color));
    ScopedSelection usePen(dc, pen.get());
    // The null brush leaves the inside unpainted, so only the LINE_WIDTH outline in COLOR shows.
    ScopedSelection noFill(dc, GetStockObject(NULL_BRUSH));
    RECT rect = shape.Rect();
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void PaintEdge(HDC dc, const DRAWN_SHAPE& shape) {
    RECT rect = shape.Rect();
    if (rect.bottom < rect.top + 2) rect.bottom = rect.top + 2;  // a height of 0 still shows the line
    DrawEdge(dc, &rect, EDGE_ETCHED, BF_TOP);
}

void PaintGroupBox(HDC dc, const DRAWN_SHAPE& shape) {
    RECT rect = shape.Rect();
    DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
    if (shape.name.empty()) return;
    UniqueGdi font;
    if (shape.fontGiven) font = MakeObjectFont(shape.font);
    // Without a given FONT, or when the font cannot be made, the stock GUI font is used.
    ScopedSelection useFont(dc, font ? font.get() : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(dc, shape.name.c_str(), static_cast<int>(shape.name.size()), &extent);
    // The title straddles the frame's top edge: with rect.top 40 and a text height of 14, the box
    // runs from 35 to 49.
    const int top = rect.top - extent.cy / 2 + 2;
    RECT box{rect.left + kTitleIndent, top, rect.left + kTitleIndent + extent.cx, top + extent.cy};
    const COLORREF back = shape.backGiven ? shape.backColor : GetSysColor(COLOR_BTNFACE);
    UniqueGdi brush(CreateSolidBrush(back));
    // The box is filled before the text so that the frame line under the title is covered.
    FillRect(dc, &box, static_cast<HBRUSH>(brush.get()));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // On a right-to-left page the context is mirrored (the title already sits at the right
    // edge); the reading order must follow, or neutral marks land on the wrong side.
    const DWORD layout = GetLayout(dc);
    const UINT reading = layout != GDI_ERROR && (layout & LAYOUT_RTL) ? DT_RTLREADING : 0;
    DrawTextA(dc, shape.name.c_str(), static_cast<int>(shape.name.size()), &box,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | reading);
    // Text colour and mode are put back so later painting on the same context is unaffected.
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

// Widens an 8-bit channel into the 16-bit range TRIVERTEX uses: 0xFF becomes 0xFF00.
COLOR16 Channel(BYTE value) { return static_cast<COLOR16>(value << 8); }

void PaintGradient(HDC dc, const DRAWN_SHAPE& shape, CAPIFunction& api) {
    RECT rect = shape.Rect();
    TRIVERTEX vertices[2]{};
    vertices[0] = {rect.left, rect.top, Channel(GetRValue(shape.startColor)), Channel(GetGValue(shape.startColor)),
                   Channel(GetBValue(shape.startColor)), 0};
    vertices[1] = {rect.right, rect.bottom, Channel(GetRValue(shape.endColor)), Channel(GetGValue(shape.endColor)),
                   Channel(GetBValue(shape.endColor)), 0};
    // One rectangle between vertex 0 (top-left, START_COLOR) and vertex 1 (bottom-right,
    // END_COLOR), shaded horizontally.
    GRADIENT_RECT mesh{0, 1};
    if (api.GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H)) return;
    UniqueGdi brush(CreateSolidBrush(shape.endColor));
    FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

}  // namespace

// kind and section are always set, so a shape without a section is still stored and paints nothing
// with its zero size.
DRAWN_SHAPE ReadDrawnShape(ObjectKind kind, const std::string& section, const CProfileSet& profiles) {
    DRAWN_SHAPE shape;
    shape.kind = kind;
    shape.section = section;
    if (!profiles.SectionExists(section.c_str())) {
        LogWrite("Shape section %s does not exist; nothing is drawn", section.c_str());
        return shape;
    }
    POINT position{};
    if (IsTuple(profiles, section, "POSITION", 2) && profiles.GetControl(section.c_str(), "POSITION", &position)) {
        // An out-of-range position keeps 0,0, and the shape is still drawn there.
        if (Sane(position.x, -kCoordinateLimit) && Sane(position.y, -kCoordinateLimit)) {
            shape.position = position;
        } else {
            LogWrite("Shape %s: position %ld,%ld out of range; 0,0 is used", section.c_str(), position.x, position.y);
        }
    } else {
        LogUnreadable(profiles, section, "POSITION", "x,y");
    }
    SIZE size{};
    if (IsTuple(profiles, section, "SIZE", 2) && profiles.GetControl(section.c_str(), "SIZE", &size)) {
        // An out-of-range size keeps 0,0, so the shape draws nothing.
        if (Sane(size.cx, 0) && Sane(size.cy, 0)) {
            shape.size = size;
        } else {
            LogWrite("Shape %s: size %ld,%ld out of range; nothing is drawn", section.c_str(), size.cx, size.cy);
        }
    } else {
        LogUnreadable(profiles, section, "SIZE", "cx,cy");
    }
    unsigned long width = 0;
    if (profiles.GetDword(section.c_str(), "LINE_WIDTH", &width)) {
        if (width >= 1 && width <= static_cast<unsigned long>(kLineWidthLimit)) {
            shape.lineWidth = static_cast<int>(width);
        } else {
            LogWrite("Shape %s: LINE_WIDTH %lu out of range; 1 is used", section.c_str(), width);
        }
    }
    // Every colour key is read for every kind; each painter uses only the ones its kind needs.
    ReadColor(profiles, section, "COLOR", shape.color);
    ReadColor(profiles, section, "START_COLOR", shape.startColor);
    ReadColor(profiles, section, "END_COLOR", shape.endColor);
    if (kind == ObjectKind::GroupBox) ReadGroupBoxTitle(shape, profiles);
    return shape;
}

void PaintDrawnShape(HDC dc, const DRAWN_SHAPE& shape, CAPIFunction& api) {
    // Skipped only when both sides are zero or less: a 200 by 0 edge still paints, because
    // PaintEdge gives it a height of 2.
    if (shape.size.cx <= 0 && shape.size.cy <= 0) return;
    switch (shape.kind) {
        case ObjectKind::Line: PaintLine(dc, shape); return;
        case ObjectKind::Rectangle: PaintRectangle(dc, shape); return;
        case ObjectKind::Edge: PaintEdge(dc, shape); return;
        case ObjectKind::GroupBox: PaintGroupBox(dc, shape); return;
        case ObjectKind::GradientRect: PaintGradient(dc, shape, api); return;
        default: return;
    }
}

}  // namespace setup::wizard
