#pragma once
// Shapes painted on a page's background after its picture: LINE. (filled bar), RECTANGLE.
// (outline), EDGE. (etched line along the top), GROUP_BOX. (etched frame with an optional
// title) and GRADIENTRECT. (left-to-right colour gradient). Read from their own section only.
#include "wizard/dialog_object.h"
#include "wizard/object_kind.h"

#include <windows.h>

#include <string>

class CAPIFunction;
class CProfileSet;

namespace setup::wizard {

inline constexpr COLORREF kDefaultGradientStart = RGB(0, 0, 255);
inline constexpr COLORREF kDefaultGradientEnd = RGB(255, 255, 255);
inline constexpr std::size_t kGroupBoxNameLimit = 259;

struct DRAWN_SHAPE {
    ObjectKind kind = ObjectKind::None;
    std::string section;
    POINT position{};
    SIZE size{};
    int lineWidth = 1;
    COLORREF color = RGB(0, 0, 0);
    COLORREF startColor = kDefaultGradientStart;
    COLORREF endColor = kDefaultGradientEnd;
    // Group box only.
    std::string name;
    bool fontGiven = false;
    OBJECT_FONT font;
    bool backGiven = false;
    COLORREF backColor = 0;

    RECT Rect() const { return {position.x, position.y, position.x + size.cx, position.y + size.cy}; }
};

// Reads the shape's section (a missing section leaves the defaults and is logged).
DRAWN_SHAPE ReadDrawnShape(ObjectKind kind, const std::string& section, const CProfileSet& profiles);

// Paints one shape; the gradient goes through the run-time bound gradient fill and falls back
// to END_COLOR when the system has none.
void PaintDrawnShape(HDC dc, const DRAWN_SHAPE& shape, CAPIFunction& api);

}  // namespace setup::wizard
