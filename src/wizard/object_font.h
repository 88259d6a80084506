#pragma once
// The fonts of objects: a configured font section made into a GDI font, or the system's
// default GUI font in a given weight. The owner deletes the font it holds.
#include "common/unique_handle.h"
#include "wizard/dialog_object.h"

#include <windows.h>

namespace setup::wizard {

// The configured font (heights beyond a sane range are logged and left to the system).
UniqueGdi MakeObjectFont(const OBJECT_FONT& font);

// The default GUI font's face and size at `weight` (for example FW_NORMAL or FW_BOLD).
UniqueGdi MakeGuiFont(int weight);

// The font a window uses (WM_GETFONT) at `weight`; the default GUI font when it has none.
UniqueGdi MakeWindowFont(HWND window, int weight);

// The object's FONT when given, else the default GUI font at `weight`.
UniqueGdi MakeFontFor(const OBJECT_DATA& object, int weight);

}  // namespace setup::wizard
