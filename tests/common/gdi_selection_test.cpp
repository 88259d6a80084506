/*
 * Tests ScopedSelection, which selects a GDI object into a device context and puts the previously
 * selected one back when it is destroyed or reset, but not after being moved from. Each test runs
 * once per kind (font, pen, brush, bitmap), with two objects made by that kind's factory. After
 * each scope it compares GetCurrentObject on a memory context with the object expected, covering
 * nesting, moves, the last error and null inputs.
 */
#include "common/gdi_selection.h"

#include "common/unique_handle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

using setup::ScopedSelection;
using setup::UniqueGdi;
using setup::UniqueMemoryDc;

struct ObjectKind {
    const char* name;
    UINT type;  // for GetCurrentObject
    HGDIOBJ (*make)();
};

// Lets gtest show the kind's name instead of raw struct bytes in failure messages.
void PrintTo(const ObjectKind& kind, std::ostream* out) { *out << kind.name; }

const ObjectKind kKinds[] = {
    {"font", OBJ_FONT,
     [] {
         return static_cast<HGDIOBJ>(CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
     }},
    {"pen", OBJ_PEN, [] { return static_cast<HGDIOBJ>(CreatePen(PS_SOLID, 3, RGB(255, 0, 0))); }},
    {"brush", OBJ_BRUSH, [] { return static_cast<HGDIOBJ>(CreateSolidBrush(RGB(0, 0, 255))); }},
    {"bitmap", OBJ_BITMAP, [] { return static_cast<HGDIOBJ>(CreateBitmap(4, 4, 1, 1, nullptr)); }},
};

// A memory context and two objects of one kind; the objects outlive every selection.
class GdiSelection : public testing::TestWithParam<ObjectKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dc_) << GetLastError();
        ASSERT_TRUE(first_ && second_) << GetParam().name;
        // A fresh memory context already holds a default object of every kind, so original_ is
        // what each test expects back at the end.
        original_ = Current();
        ASSERT_NE(original_, nullptr);
    }
    HGDIOBJ Current() const { return GetCurrentObject(dc_.get(), GetParam().type); }
    HDC Dc() const { return dc_.get(); }

    UniqueGdi first_{GetParam().make()};
    UniqueGdi second_{GetParam().make()};
    // Declared after the objects, so the context is destroyed before them and no object is deleted
    // while still held by it.
    UniqueMemoryDc dc_{CreateCompatibleDC(nullptr)};
    HGDIOBJ original_ = nullptr;
};

TEST_P(GdiSelection, SelectsForTheScopeAndPutsThePreviousBack) {
    {
        ScopedSelection selection(Dc(), first_.get());
        EXPECT_TRUE(selection);
        EXPECT_EQ(Current(), first_.get());
    }
    EXPECT_EQ(Current(), original_);
}

TEST_P(GdiSelection, NestedSelectionsUnwindInReverse) {
    {
        ScopedSelection outer(Dc(), first_.get());
        {
            ScopedSelection inner(Dc(), second_.get());
            EXPECT_EQ(Current(), second_.get());
        }
        EXPECT_EQ(Current(), first_.get());
    }
    EXPECT_EQ(Current(), original_);
}

TEST_P(GdiSelection, AMoveCarriesTheRestoreAlong) {
    ScopedSelection assigned;
    {
        ScopedSelection selection(Dc(), first_.get());
        ScopedSelection constructed(std::move(selection));
        EXPECT_FALSE(selection);
        assigned = std::move(constructed);
        EXPECT_FALSE(constructed);
    }
    // Neither moved-from owner may restore when destroyed: the selection stays with first_ until
    // the last owner is reset.
    EXPECT_EQ(Current(), first_.get()) << "a moved-from owner put the previous object back";
    EXPECT_TRUE(assigned);
    assigned.reset();
    EXPECT_FALSE(assigned);
    EXPECT_EQ(Current(), original_);
}

TEST_P(GdiSelection, PuttingBackKeepsTheLastError) {
    {
        ScopedSelection selection(Dc(), first_.get());
        // The value set inside the scope must still be there after the destructor puts the
        // previous object back.
        SetLastError(0xdeadbeef);
    }
    EXPECT_EQ(GetLastError(), 0xdeadbeefu);
    EXPECT_EQ(Current(), original_);
}

TEST_P(GdiSelection, NullContextOrObjectSelectsAndRestoresNothing) {
    struct Case {
        const char* what;
        HDC dc;
        HGDIOBJ object;
    };
    const Case cases[] = {
        {"null object", Dc(), nullptr},
        {"null context", nullptr, first_.get()},
        {"both null", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // With second_ selected first, any stray restore by the empty owner would show as a
            // change away from second_.
            ScopedSelection outer(Dc(), second_.get());
            {
                ScopedSelection selection(c.dc, c.object);
                EXPECT_FALSE(selection);
                EXPECT_EQ(Current(), second_.get());
            }
            EXPECT_EQ(Current(), second_.get()) << "the empty owner put something back";
        }
        EXPECT_EQ(Current(), original_);
    }
}

// The name generator makes each kind's name the test name suffix, such as font or bitmap.
INSTANTIATE_TEST_SUITE_P(Kinds, GdiSelection, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<ObjectKind>& info) { return std::string(info.param.name); });

}  // namespace
