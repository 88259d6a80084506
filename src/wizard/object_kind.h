#pragma once
// Which object a section of a page description is: the first kind text that occurs anywhere in
// the section's name (letter case counts), tested in a fixed order, so "STATIC.LINK.X" is a
// link. Platform-free.
#include <string_view>

namespace setup::wizard {

enum class ObjectKind {
    None,  // no kind text: the object is ignored
    Link,
    Static,
    Bitmap,
    Button,
    Lang,
    Edit,
    DestDir,
    Avi,
    ResultList,
    Line,
    Rectangle,
    Edge,
    GroupBox,
    GradientRect,
};

ObjectKind ClassifyObject(std::string_view sectionName);

// The kind text ("LINK.", ...); "" for None.
const char* ObjectKindText(ObjectKind kind);

// Lines, rectangles, edges, group boxes and gradients are painted on the page, not controls.
bool IsDrawnShape(ObjectKind kind);

}  // namespace setup::wizard
