#pragma once
// A page's dialog template, copied from the program's resources with the window style the
// page needs: the same template serves a page inside the wizard (child), a page shown
// modally (captioned popup) and a window shown for itself (plain popup).
#include <windows.h>

#include <vector>

namespace setup::wizard {

enum class TemplateUse { Child, Modal, Standalone };

// The template `id` of `module` with its style set for `use` (never visible at creation;
// always WS_EX_CONTROLPARENT). Empty when the template is missing or malformed.
std::vector<BYTE> LoadDialogTemplate(HMODULE module, int id, TemplateUse use);

// The style words for `use`, given the template's own (exposed for the tests).
DWORD TemplateStyleFor(DWORD style, TemplateUse use);
DWORD TemplateExStyleFor(DWORD exStyle, TemplateUse use);

}  // namespace setup::wizard
