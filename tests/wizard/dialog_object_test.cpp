// Reading object sections: bases, key forms, .64 parameters, validity, and garbage values.
#include "wizard/dialog_object.h"

#include "environment/profile_set.h"
#include "object_fixture.h"

#include <functional>

namespace {

using setup::wizard::OBJECT_DATA;
using setup::wizard::OBJECT_SOURCE;
using setup::wizard::ReadObject;

// Fixture over object_test::ObjectTest: Read writes one configure text into the medium folder and
// reads one object section from it with ReadObject.
class DialogObjectTest : public object_test::ObjectTest {
protected:
    // Reads `section` from a configure file holding `text`.
    bool Read(const std::string& text, const std::string& section, bool system64, OBJECT_DATA& object) {
        // Rewriting objects.kxi for each call keeps every case's sections apart. present.exe is
        // the file the validity cases find; its "MZ" bytes only make it exist.
        Write("objects.kxi", text);
        Write("present.exe", "MZ");
        const std::string path = Medium("objects.kxi");
        // A new CProfileSet per read, held in a member so it lives past ReadObject; the previous
        // set is released on reassignment.
        profiles_ = std::make_unique<CProfileSet>();
        // The same file serves for all three paths of Open.
        EXPECT_TRUE(profiles_->Open(path.c_str(), path.c_str(), path.c_str(), true));
        OBJECT_SOURCE source;
        source.profiles = profiles_.get();
        // system64 decides whether the .64 parameters are used, as the cases below show.
        source.system64 = system64;
        // resolveExisting is a captureless lambda, so it gets the fixture back through owner and
        // casts it to reach Medium.
        source.owner = this;
        source.resolveExisting = [](const void* owner, const std::string& value) -> std::string {
            const auto* test = static_cast<const DialogObjectTest*>(owner);
            const std::string full = test->Medium(value);
            // An existing file gives its full path and a missing one the empty string. The cases
            // show that an empty result makes an object with a program command invalid.
            return GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : full;
        };
        return ReadObject(object, section, source);
    }

    std::unique_ptr<CProfileSet> profiles_;
};

// One case of ReadingCases: the configure text, the section read, the platform, the expected
// validity, an optional piece of log text and further checks on the result.
struct ReadCase {
    const char* what;
    const char* text;
    const char* section;
    bool system64;
    bool valid;
    const char* logPart;  // a log line must contain this (null: none checked)
    // Optional checks on the read object; null where the validity is all that matters.
    std::function<void(const OBJECT_DATA&)> check;
};

// Worked cases: with STATIC.C based on B and B on A, NAME comes from A, TOOLTIP from B over A, and
// SCRIPT from C over A. With a .64 key on a 64-bit system the later line wins: CMD_PARAM2.64 = b
// followed by CMD_PARAM2 = a gives "a". A base cycle is logged and stops the read, keeping what
// was read. The lower-case "button.self" is recognised as the section itself.
TEST_F(DialogObjectTest, ReadingCases) {
    const ReadCase cases[] = {
        {"a base gives every key, the section overrides what it repeats",
         "[BUTTON.COMMON]\nSIZE = 80,24\nNAME = Common\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.A\n"
         "COLOR = 10,20,30\n"
         "[BUTTON.NEXT]\nBASE_ON = BUTTON.COMMON\nNAME = Next\nPOSITION = 5,6\n",
         "BUTTON.NEXT", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             // The section name is kept as asked, not the base's name.
             EXPECT_EQ(o.section, "BUTTON.NEXT");
             EXPECT_EQ(o.name, "Next");
             EXPECT_EQ(o.size.cx, 80);
             EXPECT_EQ(o.size.cy, 24);
             EXPECT_TRUE(o.sizeGiven);
             EXPECT_EQ(o.position.x, 5);
             EXPECT_EQ(o.position.y, 6);
             EXPECT_EQ(o.command.type, "CT_OPEN_DLG");
             EXPECT_EQ(o.command.Param(1), "NORMAL.A");
             // COLOR came from BUTTON.COMMON, and a text colour marks the object as having its own
             // text colours.
             EXPECT_TRUE(o.ownTextColors);
             EXPECT_EQ(o.color, RGB(10, 20, 30));
         }},
        {"a chain of bases is read outermost first",
         "[A]\nNAME = a\nTOOLTIP = from a\nSCRIPT = from a\n[B]\nBASE_ON = A\nTOOLTIP = from b\n"
         "[STATIC.C]\nBASE_ON = B\nSCRIPT = from c\n",
         "STATIC.C", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             EXPECT_EQ(o.name, "a");
             EXPECT_EQ(o.tooltip, "from b");
             EXPECT_EQ(o.script, "from c");
         }},
        {"keys in any case, quoted, with blanks",
         "[STATIC.X]\n\"name\" = Quoted\n  Position = 1,2\ntext_align_center = 1\nDefault_Button = 1\n",
         "STATIC.X", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             EXPECT_EQ(o.name, "Quoted");
             EXPECT_EQ(o.position.x, 1);
             EXPECT_TRUE(o.textAlignCenter);
             EXPECT_TRUE(o.defaultButton);
         }},
        {".64 parameter after the plain one wins on a 64-bit system",
         "[BUTTON.X]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = a.exe\nCMD_PARAM1.64 = b.exe\n", "BUTTON.X", true, true,
         nullptr, [](const OBJECT_DATA& o) { EXPECT_EQ(o.command.Param(1), "b.exe"); }},
        {".64 parameter is ignored on a 32-bit system",
         "[BUTTON.X]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = a.exe\nCMD_PARAM1.64 = b.exe\n", "BUTTON.X", false, true,
         nullptr, [](const OBJECT_DATA& o) { EXPECT_EQ(o.command.Param(1), "a.exe"); }},
        {"the later line wins on a 64-bit system",
         "[BUTTON.X]\nCMD_PARAM2.64 = b\nCMD_PARAM2 = a\n", "BUTTON.X", true, true, nullptr,
         [](const OBJECT_DATA& o) { EXPECT_EQ(o.command.Param(2), "a"); }},
        {"a program that does not exist makes the object invalid",
         "[BUTTON.RUN]\nCMD_TYPE = CT_EXE_FILE_WAIT\nCMD_PARAM1 = missing.exe\n", "BUTTON.RUN", false, false,
         "missing.exe", nullptr},
        {"the check ignores the letter case of the command type",
         "[BUTTON.RUN]\nCMD_TYPE = ct_open_manual\nCMD_PARAM1 = missing.pdf\n", "BUTTON.RUN", false, false, nullptr,
         nullptr},
        {"a program that exists is valid",
         "[BUTTON.RUN]\nCMD_TYPE = CT_EXE_FILE_WAIT\nCMD_PARAM1 = present.exe\n", "BUTTON.RUN", false, true, nullptr,
         nullptr},
        {"a page command is not checked for a file",
         "[BUTTON.RUN]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = missing.exe\n", "BUTTON.RUN", false, true, nullptr,
         nullptr},
        {"the .64 program is the one checked on a 64-bit system",
         "[BUTTON.RUN]\nCMD_TYPE = CT_EXE_FILE_NOWAIT\nCMD_PARAM1 = present.exe\nCMD_PARAM1.64 = missing64.exe\n",
         "BUTTON.RUN", true, false, nullptr, nullptr},
        {"a missing section is invalid and logged", "[OTHER]\nNAME = x\n", "BUTTON.GONE", false, false,
         "Object section BUTTON.GONE does not exist", nullptr},
        {"a base cycle is logged and stops",
         "[BUTTON.A]\nBASE_ON = BUTTON.B\nNAME = a\n[BUTTON.B]\nBASE_ON = BUTTON.A\nNAME = b\nTOOLTIP = tip b\n",
         "BUTTON.A", false, true, "leads back to a section already read",
         [](const OBJECT_DATA& o) {
             // BUTTON.A's own NAME wins over B's. TOOLTIP, only in B, is still taken before the
             // step back to A ends the chain.
             EXPECT_EQ(o.name, "a");
             EXPECT_EQ(o.tooltip, "tip b");
         }},
        {"a section that is its own base", "[BUTTON.SELF]\nBASE_ON = button.self\nNAME = me\n", "BUTTON.SELF", false,
         true, "leads back", [](const OBJECT_DATA& o) { EXPECT_EQ(o.name, "me"); }},
        {"a missing base is logged, the own keys stay",
         "[BUTTON.X]\nBASE_ON = NOWHERE\nNAME = own\n", "BUTTON.X", false, true, "base section NOWHERE does not exist",
         [](const OBJECT_DATA& o) { EXPECT_EQ(o.name, "own"); }},
        {"without SHOW and ENABLE the object is shown and enabled", "[STATIC.X]\nNAME = x\n", "STATIC.X", false,
         true, nullptr,
         [](const OBJECT_DATA& o) {
             // With none of the optional keys, every has-flag stays false and the object is shown
             // and enabled.
             EXPECT_TRUE(o.shown);
             EXPECT_TRUE(o.enabled);
             EXPECT_FALSE(o.sizeGiven);
             EXPECT_FALSE(o.ownTextColors);
             EXPECT_FALSE(o.transGiven);
             EXPECT_FALSE(o.backGiven);
         }},
        {"SHOW = 0 and ENABLE = 0", "[STATIC.X]\nSHOW = 0\nENABLE = 0\n", "STATIC.X", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             EXPECT_FALSE(o.shown);
             EXPECT_FALSE(o.enabled);
         }},
        {"garbage position is logged and 0,0", "[STATIC.X]\nPOSITION = left,top\n", "STATIC.X", false, true,
         "POSITION is not x,y",
         [](const OBJECT_DATA& o) {
             EXPECT_EQ(o.position.x, 0);
             EXPECT_EQ(o.position.y, 0);
         }},
        {"an absurd size is logged and the control sized to content", "[STATIC.X]\nSIZE = 999999,-5\n", "STATIC.X",
         false, true, "out of range", [](const OBJECT_DATA& o) { EXPECT_FALSE(o.sizeGiven); }},
        {"a size with a zero side means sized to content", "[STATIC.X]\nSIZE = 0,20\n", "STATIC.X", false, true,
         nullptr, [](const OBJECT_DATA& o) { EXPECT_FALSE(o.sizeGiven); }},
        {"a colour of two numbers is no colour", "[STATIC.X]\nCOLOR = 1,2\nBACK_COLOR = 9,9,9\n", "STATIC.X", false,
         true, "is not a colour",
         [](const OBJECT_DATA& o) {
             // The two-number COLOR is refused, so ownTextColors stays false, while BACK_COLOR is
             // read on its own.
             EXPECT_FALSE(o.ownTextColors);
             EXPECT_TRUE(o.backGiven);
             EXPECT_EQ(o.backColor, RGB(9, 9, 9));
         }},
        {"colour and picture keys",
         "[LINK.X]\nHI_COLOR = 255,0,0\nTRANS_COLOR = 255,0,255\nUSE_BITMAP_ICON = 1\nON_BITMAP = ON\n"
         "OFF_BITMAP = OFF\nCLICKED_BITMAP = CLICK\nUNSUPPORTED_OS = 0X00010400\n",
         "LINK.X", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             // HI_COLOR is the only text colour given here, and it still sets ownTextColors.
             EXPECT_TRUE(o.ownTextColors);
             EXPECT_EQ(o.hiColor, RGB(255, 0, 0));
             EXPECT_TRUE(o.transGiven);
             EXPECT_EQ(o.transColor, RGB(255, 0, 255));
             EXPECT_TRUE(o.useBitmapIcon);
             EXPECT_EQ(o.onBitmap, "ON");
             EXPECT_EQ(o.offBitmap, "OFF");
             EXPECT_EQ(o.clickedBitmap, "CLICK");
             // UNSUPPORTED_OS is kept as the raw text, its prefix included.
             EXPECT_EQ(o.unsupportedOs, "0X00010400");
         }},
        {"a font section", "[STATIC.X]\nFONT = FONT.BIG\n[FONT.BIG]\nLF_FACENAME = Tahoma\nLF_HEIGHT = -20\n"
         "LF_BOLD = 1\nLF_ITALIC = 1\n",
         "STATIC.X", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             // FONT names a section whose LF_ keys fill the font. LF_UNDERLINE is absent, so
             // underline stays false.
             EXPECT_TRUE(o.fontGiven);
             EXPECT_EQ(o.font.faceName, "Tahoma");
             EXPECT_EQ(o.font.height, -20);
             EXPECT_TRUE(o.font.bold);
             EXPECT_TRUE(o.font.italic);
             EXPECT_FALSE(o.font.underline);
         }},
        {"a missing font section is logged", "[STATIC.X]\nFONT = FONT.NONE\n", "STATIC.X", false, true,
         "font section FONT.NONE does not exist", [](const OBJECT_DATA& o) { EXPECT_FALSE(o.fontGiven); }},
        {"text, edit, list and animation keys",
         "[EDIT.X]\nTEXT_FILE = licence.txt\nDATA_SECTION = LANGS\nAVI_FILE = a.avi\nCMD_PARAM5 = five\n",
         "EDIT.X", false, true, nullptr,
         [](const OBJECT_DATA& o) {
             // licence.txt is never written, yet the object stays valid, so TEXT_FILE is stored as
             // written without a file check. CMD_PARAM5 reaches the command's fifth parameter.
             EXPECT_EQ(o.textFile, "licence.txt");
             EXPECT_EQ(o.dataSection, "LANGS");
             EXPECT_EQ(o.aviFile, "a.avi");
             EXPECT_EQ(o.command.Param(5), "five");
         }},
    };
    // Each case reads into a fresh OBJECT_DATA, so no field carries over from the case before.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        OBJECT_DATA object;
        // The return value and object.valid are both compared, so the two must agree.
        EXPECT_EQ(Read(c.text, c.section, c.system64, object), c.valid);
        EXPECT_EQ(object.valid, c.valid);
        // logPart only demands that a line containing it was logged. A null logPart does not check
        // that the log is free of problems.
        if (c.logPart) {
            EXPECT_TRUE(LogContains(c.logPart)) << c.logPart;
        }
        if (c.check) c.check(object);
    }
}

}  // namespace
