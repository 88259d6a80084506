#pragma once
// The text rules of the item model, free of the platform: check-state words, the platform
// filter, the language-map keys, parameter gathering, the "/O" "/I" "/P" option rewriting,
// installer-type templates and the device-ID match.
#include "items/item_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup::items {

// "NO" 0, "ALL" 1, "CHK" 2, "UNCHK" 3, "GRAYCHK" 4, anything else 0 (whole word, any case).
// "DEVCHK" gives kCheckUnchk and sets *deviceCheck: the caller decides by the device check.
unsigned long DecodeCheckWord(std::string_view word, bool* deviceCheck);
// Check states that select an item without a page: ALL, CHK, GRAYCHK.
bool IsCheckedState(unsigned long state);

// Splits at `separator`, dropping empty pieces; with trim, blanks and tabs around each piece
// go first (a piece that is only blanks is then dropped too).
std::vector<std::string> SplitList(std::string_view text, char separator, bool trim);
std::string TrimBlanks(std::string_view text);                // blanks and tabs
std::string TrimBlanksAndQuotes(std::string_view text);       // blanks, tabs and '"'

// UNSUPPORTED_OS holds the platform key (trimmed pieces, any case). Empty list or key: no.
bool ListsPlatform(std::string_view list, std::string_view platformKey);

// ITEM_LANG keys to try, in order: chosen, its primary language, system, its primary ("0X%04X").
std::vector<std::string> LanguageMapKeys(unsigned short chosen, unsigned short system);

// Gathers INST_PARAM / UNINST_PARAM / REINST_PARAM and their PARAM2 forms from an item
// section's lines ("KEY = value"). Each field is rebuilt from scratch, so gathering twice
// gives the same text. The three plain fields lose their last blank; PARAM2 fields keep it.
void GatherParameters(const std::vector<std::string>& lines, ITEM_DATA& item);

// Removes `option` ("/O", "/I", "/P"; found in the upper-cased text) and its argument: the text
// before it is kept, and the rest from the character before the next "/" after the option's
// first character; without such a "/" the rest is dropped. Unchanged when absent.
std::string RemoveOption(std::string_view params, std::string_view option);
// The printer option of a driver installer's parameters: index -1 and no driver name leaves
// them alone; index -1 puts " /O \"<driver>\"" (trimmed of blanks, tabs, quotes), any other
// index " /I <index>", after removing an earlier option of that kind. Cut to `limit` bytes.
std::string AppendPrinterOption(std::string_view params, long index, std::string_view driverName,
                                std::size_t limit = kItemTextLimit);
// Replaces an earlier "/P" option by "/P\"<port>\"" (one blank before it).
std::string ReplacePortOption(std::string_view params, std::string_view port, std::size_t limit = kItemTextLimit);

// Every occurrence of `from` in `text` replaced by `to` (case-sensitive; empty `from`: none).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// "$INF$" and "$SRC_INF$" become the INF path, "$DEST_INF$" the destination INF.
std::string SubstituteInfTemplate(std::string_view templ, std::string_view infPath, std::string_view destInf);

// The connected printer matches when its device ID contains manufacturer, model and device
// string (all compared upper-cased).
bool DeviceIdMatches(std::string_view deviceId, std::string_view manufacturer, std::string_view model,
                     std::string_view deviceString);

// "Start_in" of a shortcut without START_IN: the target without blanks, tabs and quotes, up to
// its last backslash; empty when it has none.
std::string DefaultStartIn(std::string_view target);

// Section lines come with "\r" and "\n" turned into line breaks, which a path such as
// C:\root\new would lose; a profile line cannot hold a real break, so every break there was
// such a pair and is turned back.
std::string RestoreEscapedBreaks(std::string_view line);

// A configured value as the item keeps it: at most kItemTextLimit bytes.
std::string CutToLimit(std::string text, std::size_t limit = kItemTextLimit);

}  // namespace setup::items
