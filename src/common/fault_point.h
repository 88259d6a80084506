#pragma once
// A seam for tests that end a run at a chosen moment, to prove that whatever moment a run ends
// at, the next run and the uninstall leave nothing behind. Off unless the environment asks:
//   SETUP_FAULT_TRACE=<file>   every step appends "<number>\t<what>\t<text>" to the file
//   SETUP_FAULT_STEP=<number>  at that step the run ends, as SETUP_FAULT_END says:
//     "kill" (default)  the process terminates at once, as a killed process does
//     "hold"            the step is traced with "\theld" and the thread waits forever, so the
//                       test can end all of Wine, or cut its power, while the run is there
// Steps are the moments before a record entry, a folder or a file comes into being, and
// every log line; they are counted across threads in the order they happen.
namespace setup {

void FaultPoint(const char* what, const char* text);

}  // namespace setup
