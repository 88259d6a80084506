/*
 * Builds the GDI fonts objects draw with, each handed back in a UniqueGdi the caller keeps.
 * MakeObjectFont turns a configured OBJECT_FONT into a LOGFONT and resets out-of-range sizes to 0
 * so the font mapper picks its default. The other makers start from the stock GUI font or a
 * window's current font and change only the weight. MakeFontFor falls back to the GUI font when no
 * FONT is given or creation fails.
 */
#include "wizard/object_font.h"

#include "common/log.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace setup::wizard {
namespace {

// Larger cell heights or widths are garbage; the system's own size is used instead.
constexpr long kFontSizeLimit = 500;

LOGFONTA GuiLogFont() {
    LOGFONTA log{};
    if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(log), &log)) {
        // A negative height asks for a character height rather than a cell height.
        log.lfHeight = -11;
        lstrcpynA(log.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
    }
    return log;
}

}  // namespace

UniqueGdi MakeObjectFont(const OBJECT_FONT& font) {
    LOGFONTA log{};
    log.lfHeight = font.height;
    log.lfWidth = font.width;
    // Example: a height of 600 is logged and both height and width become 0.
    if (std::labs(font.height) > kFontSizeLimit || std::labs(font.width) > kFontSizeLimit) {
        LogWrite("Font %s: height %ld / width %ld out of range; the default size is used", font.faceName.c_str(),
                 font.height, font.width);
        log.lfHeight = 0;
        log.lfWidth = 0;
    }
    // Weight 0 leaves the weight to the font mapper.
    log.lfWeight = font.bold ? FW_BOLD : 0;
    log.lfItalic = font.italic ? TRUE : FALSE;
    log.lfUnderline = font.underline ? TRUE : FALSE;
    log.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(log.lfFaceName, font.faceName.c_str(), LF_FACESIZE);
    UniqueGdi made(CreateFontIndirectA(&log));
    if (!made) LogWrite("Font %s could not be created; the default font is used", font.faceName.c_str());
    return made;
}

UniqueGdi MakeGuiFont(int weight) {
    LOGFONTA log = GuiLogFont();
    log.lfWeight = weight;
    return UniqueGdi(CreateFontIndirectA(&log));
}

UniqueGdi MakeWindowFont(HWND window, int weight) {
    HFONT current = window ? reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTA log{};
    if (!current || !GetObjectA(current, sizeof(log), &log)) log = GuiLogFont();
    log.lfWeight = weight;
    return UniqueGdi(CreateFontIndirectA(&log));
}

UniqueGdi MakeFontFor(const OBJECT_DATA& object, int weight) {
    if (object.fontGiven) {
        UniqueGdi font = MakeObjectFont(object.font);
        if (font) return font;
    }
    return MakeGuiFont(weight);
}

}  // namespace setup::wizard
