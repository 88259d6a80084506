/*
 * Maps a section name to its object kind by scanning a fixed table of kind texts and returning the
 * kind of the first text found anywhere in the name, or None when no text occurs. The same table
 * answers the reverse lookup from kind to text, and a separate switch marks the kinds that are
 * painted shapes.
 */
#include "wizard/object_kind.h"

#include "common/ansi_text.h"

#include <array>

namespace setup::wizard {
namespace {

struct KIND_TEXT {
    const char* text;
    ObjectKind kind;
};

// Order matters: the first text found in the name decides.
constexpr std::array<KIND_TEXT, 14> kKinds{{
    {"LINK.", ObjectKind::Link},
    {"STATIC.", ObjectKind::Static},
    {"BITMAP.", ObjectKind::Bitmap},
    {"BUTTON.", ObjectKind::Button},
    {"LANG.", ObjectKind::Lang},
    {"EDIT.", ObjectKind::Edit},
    {"DEST_DIR.", ObjectKind::DestDir},
    {"AVI.", ObjectKind::Avi},
    {"RESULTLIST.", ObjectKind::ResultList},
    {"LINE.", ObjectKind::Line},
    {"RECTANGLE.", ObjectKind::Rectangle},
    {"EDGE.", ObjectKind::Edge},
    {"GROUP_BOX.", ObjectKind::GroupBox},
    {"GRADIENTRECT.", ObjectKind::GradientRect},
}};

}  // namespace

ObjectKind ClassifyObject(std::string_view sectionName) {
    for (const KIND_TEXT& entry : kKinds) {
        // Double-byte aware: a trail byte never starts a match.
        if (text::Find(sectionName, entry.text) != std::string_view::npos) return entry.kind;
    }
    return ObjectKind::None;
}

// Linear search of the same table; each kind but None has one entry, so it gets back the text that
// classifies it, and None falls through to the empty string.
const char* ObjectKindText(ObjectKind kind) {
    for (const KIND_TEXT& entry : kKinds) {
        if (entry.kind == kind) return entry.text;
    }
    return "";
}

bool IsDrawnShape(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Line:
        case ObjectKind::Rectangle:
        case ObjectKind::Edge:
        case ObjectKind::GroupBox:
        case ObjectKind::GradientRect:
            return true;
        default:
            return false;
    }
}

}  // namespace setup::wizard
