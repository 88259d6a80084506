/*
 * Strips spaces, tabs and double quotes from both ends of the view without copying, then compares
 * in any case. For example, ' "wmf" ' gives Metafile, and an empty value gives BuiltIn.
 */
#include "pages/items/test_page_kind.h"

#include "common/ansi_text.h"

namespace setup::items {

TestPageKind TestPageKindOf(std::string_view value) {
    auto trimmed = [](char c) { return c == ' ' || c == '"' || c == '\t'; };
    while (!value.empty() && trimmed(value.front())) value.remove_prefix(1);
    while (!value.empty() && trimmed(value.back())) value.remove_suffix(1);
    if (setup::text::EqualsNoCase(value, "PRN")) return TestPageKind::PrinterReadyFile;
    if (setup::text::EqualsNoCase(value, "WMF")) return TestPageKind::Metafile;
    return TestPageKind::BuiltIn;
}

}  // namespace setup::items
