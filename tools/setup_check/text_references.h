#pragma once
// The references a configured text carries: %NAME% strings, @KEY@ messages and $MACRO$
// facts, found as Setup's expansion finds them (a pair of signs around a name).
#include <string>
#include <string_view>
#include <vector>

namespace setup_check {

enum class ReferenceKind { String, Message, Macro };

// Names between two `sign`s made only of name characters: letters, digits, "_" (and "." for
// messages, "!" for macros). Returned with their signs ("%PRODUCT%").
std::vector<std::string> FindReferences(std::string_view text, ReferenceKind kind);

// The number of "%s" in a text that is filled with values ("%%" is a percent sign).
int CountPercentS(std::string_view text);

}  // namespace setup_check
