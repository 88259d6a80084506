#pragma once
// Private window messages shared by the commands, the wizard window, its pages and the worker
// threads. One list, so every sender and receiver agrees on the numbers; other programs and
// the maker's modules may rely on them too, so a number never changes.
#include <windows.h>

namespace setup::messages {
inline constexpr UINT kRunPostedCommand = 2035;    // lParam: the posted CMD_INFO
inline constexpr UINT kShowDescription = 2036;     // lParam: a row's or link's description text
inline constexpr UINT kInstallStatus = 2037;       // worker status of an install pass
inline constexpr UINT kSearchFinished = 2038;      // wParam 1: something found
inline constexpr UINT kCancelRequest = 2039;       // runs CT_DLG_CANCEL
inline constexpr UINT kProgramEnded = 2040;        // wParam 1: bring the wizard to the front
inline constexpr UINT kNavigate = 2042;            // wParam -2 next, -1 back, 0 page (lParam text)
inline constexpr WPARAM kNavigateNext = static_cast<WPARAM>(-2);
inline constexpr WPARAM kNavigateBack = static_cast<WPARAM>(-1);
inline constexpr WPARAM kNavigatePage = 0;
inline constexpr UINT kProgressTotal = 2043;       // wParam 10/60/70/90 with lParam count, or 0,0 one step
inline constexpr UINT kPnpWaitFinished = 2044;
inline constexpr UINT kParallelPrinterFound = 2045;
inline constexpr UINT kLockMessageBox = 2046;      // wParam 0 lock, other unlock
inline constexpr UINT kCopyEnd = 2047;
inline constexpr UINT kCopyText = 2048;
inline constexpr UINT kCopyCancelButton = 2049;
inline constexpr UINT kBringForward = 2050;        // sent by a second instance
inline constexpr UINT kStartWizard = 2051;         // wParam 1 start, 0 failed start-up
inline constexpr UINT kInstallPassFinished = 2052;
inline constexpr UINT kStartupDone = 2053;
inline constexpr UINT kWizardStart = 2055;
inline constexpr UINT kRefillResultList = 2056;    // to a normal page's children
inline constexpr UINT kEndOfDialog = 2057;         // to a page's children
}  // namespace setup::messages
