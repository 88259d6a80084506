/*
 * Copies a dialog template resource and rewrites its style and extended style for the use a page
 * needs. LoadDialogTemplate finds the template, tells the extended from the classic layout by its
 * first two words, and writes back the words from TemplateStyleFor and TemplateExStyleFor at that
 * layout's offsets.
 */
#include "wizard/dialog_template.h"

#include <cstring>

namespace setup::wizard {
namespace {

// DLGTEMPLATEEX starts with dlgVer 1 and signature 0xFFFF, then helpID, exStyle, style;
// DLGTEMPLATE starts with style, then exStyle.
constexpr std::size_t kExHeader = 4;
// The helpID DWORD follows the 4-byte header, so in the extended layout exStyle sits at offset 8
// and style at 12.
constexpr std::size_t kExHelpId = 4;

// Reads four bytes; the caller has already checked that the resource is at least as long as a
// DLGTEMPLATE.
bool IsExtended(const std::vector<BYTE>& bytes) {
    WORD version = 0;
    WORD signature = 0;
    std::memcpy(&version, bytes.data(), sizeof version);
    std::memcpy(&signature, bytes.data() + 2, sizeof signature);
    return version == 1 && signature == 0xFFFF;
}

DWORD ReadDword(const std::vector<BYTE>& bytes, std::size_t offset) {
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void WriteDword(std::vector<BYTE>& bytes, std::size_t offset, DWORD value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

DWORD TemplateStyleFor(DWORD style, TemplateUse use) {
    // All visibility, frame and parent bits are cleared first, so the result depends only on use
    // and the template's other bits; WS_VISIBLE is never put back.
    style &= ~(WS_VISIBLE | WS_CHILD | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
               WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_CONTROL | WS_CLIPCHILDREN);
    switch (use) {
    case TemplateUse::Child:
        return style | WS_CHILD | DS_CONTROL;
    case TemplateUse::Modal:
        return style | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TemplateUse::Standalone:
        return style | WS_POPUP;
    }
    return style;
}

DWORD TemplateExStyleFor(DWORD exStyle, TemplateUse use) {
    exStyle |= WS_EX_CONTROLPARENT;
    if (use == TemplateUse::Modal) exStyle |= WS_EX_DLGMODALFRAME;
    return exStyle;
}

std::vector<BYTE> LoadDialogTemplate(HMODULE module, int id, TemplateUse use) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size < sizeof(DLGTEMPLATE)) return {};
    // The locked resource is not written; every change goes into this copy.
    std::vector<BYTE> bytes(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    if (IsExtended(bytes)) {
        const std::size_t exStyleAt = kExHeader + kExHelpId;
        const std::size_t styleAt = exStyleAt + sizeof(DWORD);
        // Needs 16 bytes here: style at offset 12 plus its four bytes.
        if (bytes.size() < styleAt + sizeof(DWORD)) return {};
        WriteDword(bytes, exStyleAt, TemplateExStyleFor(ReadDword(bytes, exStyleAt), use));
        WriteDword(bytes, styleAt, TemplateStyleFor(ReadDword(bytes, styleAt), use));
    } else {
        // Classic layout: style at offset 0 and exStyle at 4, both inside the size already
        // checked.
        WriteDword(bytes, 0, TemplateStyleFor(ReadDword(bytes, 0), use));
        WriteDword(bytes, 4, TemplateExStyleFor(ReadDword(bytes, 4), use));
    }
    return bytes;
}

}  // namespace setup::wizard
