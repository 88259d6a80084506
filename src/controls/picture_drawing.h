#pragma once
// Pictures are bitmaps named in the configuration and looked up in the resource module first,
// so a product line restyles the installer by shipping another resource module. Each draw
// loads the bitmap anew: pictures are small and pages few.
#include "common/unique_handle.h"

#include <windows.h>

namespace setup::controls {

// The bitmap `name` from the resource module when it holds one, else from the program's own
// resources. False (and no bitmap) when neither has it.
bool LoadNamedBitmap(UniqueGdi& bitmap, const char* name, HMODULE resourceModule);

// The whole bitmap stretched onto `rect` with halftone quality.
bool DrawStretched(HDC dc, const RECT& rect, const char* name, HMODULE resourceModule);

// The bitmap unscaled at the rectangle's top left; wherever it has `transparent`, and where
// it does not cover the rectangle, the destination shows through.
bool DrawTransparent(HDC dc, const RECT& rect, const char* name, COLORREF transparent, HMODULE resourceModule);

// How the transparent copy is made: a masked copy, or for systems without one (Windows 9x)
// the classic AND / OR sequence. Masked falls back to Classic where the copy fails.
enum class TransparentMethod { Masked, Classic };
bool DrawTransparentWith(TransparentMethod method, HDC dc, const RECT& rect, const char* name,
                         COLORREF transparent, HMODULE resourceModule);

}  // namespace setup::controls
