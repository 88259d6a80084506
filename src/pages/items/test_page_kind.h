#pragma once
// The finish page's TEST_PAGE_TYPE: "PRN" a printer-ready file, "WMF" a metafile, anything
// else the built-in test page. Compared after trimming blanks, double quotes and tabs, in any
// letter case. Platform-free.
#include <string_view>

namespace setup::items {

enum class TestPageKind { BuiltIn, PrinterReadyFile, Metafile };
TestPageKind TestPageKindOf(std::string_view value);

}  // namespace setup::items
