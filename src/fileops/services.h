#pragma once
// Starting, stopping and asking Windows services, waiting for a pending state to settle.

namespace setup {

unsigned long StartServiceAndWait(const char* name, unsigned long* state);
unsigned long StopServiceAndWait(const char* name, unsigned long* state);
unsigned long QueryServiceState(const char* name, unsigned long* state);

}  // namespace setup
