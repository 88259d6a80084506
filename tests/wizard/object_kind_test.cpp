/*
 * Exercises ClassifyObject, which gives an object's kind from the first kind text, in a fixed
 * testing order, found anywhere in its name, and IsDrawnShape, which holds only for the five shape
 * kinds.
 */
#include "wizard/object_kind.h"

#include <gtest/gtest.h>

namespace {

using setup::wizard::ClassifyObject;
using setup::wizard::IsDrawnShape;
using setup::wizard::ObjectKind;

// One row: an object name and the kind it should classify as.
struct KindCase {
    const char* name;
    ObjectKind kind;
};

TEST(ObjectKindTest, FirstKindTextInTheNameDecides) {
    // Kind texts are upper case and include their trailing dot, and matching is case-sensitive, so
    // "button.next" and "BUTTON" give None. When a name holds several kind texts, the testing
    // order decides, not where they stand.
    const KindCase cases[] = {
        {"LINK.WEB", ObjectKind::Link},
        {"STATIC.LINK.X", ObjectKind::Link},  // LINK. is tested before STATIC.
        {"STATIC.TITLE", ObjectKind::Static},
        {"MY_STATIC.TITLE", ObjectKind::Static},  // anywhere in the name
        {"BITMAP.LOGO", ObjectKind::Bitmap},
        {"BUTTON.NEXT", ObjectKind::Button},
        {"BUTTON.STATIC.X", ObjectKind::Static},  // STATIC. comes before BUTTON. in the order
        {"LANG.LIST", ObjectKind::Lang},
        {"EDIT.LICENSE", ObjectKind::Edit},
        {"DEST_DIR.FIELD", ObjectKind::DestDir},
        {"AVI.PRINTING", ObjectKind::Avi},
        {"RESULTLIST.ITEMS", ObjectKind::ResultList},
        {"LINE.BAR", ObjectKind::Line},
        {"RECTANGLE.FRAME", ObjectKind::Rectangle},
        {"EDGE.TOP", ObjectKind::Edge},
        {"GROUP_BOX.OPTIONS", ObjectKind::GroupBox},
        {"GRADIENTRECT.HEAD", ObjectKind::GradientRect},
        {"button.next", ObjectKind::None},  // the kind texts are upper case
        {"BUTTON", ObjectKind::None},       // the dot belongs to the text
        {"", ObjectKind::None},
        {"PICTURE.LOGO", ObjectKind::None},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(ClassifyObject(c.name), c.kind) << c.name;
    }
}

// Shape kinds are the ones the fixture's page paints through PaintShapes.
TEST(ObjectKindTest, OnlyTheFiveShapesArePainted) {
    EXPECT_TRUE(IsDrawnShape(ObjectKind::Line));
    EXPECT_TRUE(IsDrawnShape(ObjectKind::Rectangle));
    EXPECT_TRUE(IsDrawnShape(ObjectKind::Edge));
    EXPECT_TRUE(IsDrawnShape(ObjectKind::GroupBox));
    EXPECT_TRUE(IsDrawnShape(ObjectKind::GradientRect));
    // Control kinds and None are not shapes.
    EXPECT_FALSE(IsDrawnShape(ObjectKind::Static));
    EXPECT_FALSE(IsDrawnShape(ObjectKind::DestDir));
    EXPECT_FALSE(IsDrawnShape(ObjectKind::None));
}

}  // namespace
