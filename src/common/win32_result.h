#pragma once
// Win32 error codes are the results of our operations: 0 is success, anything else is the
// error to report. These keep the happy path readable without spelling out the comparison.
// Plain types only, so the native build can use them too.

namespace setup {

// long takes LONG, DWORD and unsigned long alike; any non-zero code stays non-zero.
constexpr bool Succeeded(long result) { return result == 0; }
constexpr bool Failed(long result) { return result != 0; }

}  // namespace setup

// Evaluates expr once and returns its code from the enclosing function unless it is 0.
#define SETUP_RETURN_IF_ERROR(expr)                                                   \
    do {                                                                              \
        const unsigned long setup_return_if_error_ = static_cast<unsigned long>(expr); \
        if (setup_return_if_error_ != 0) return setup_return_if_error_;               \
    } while (false)
