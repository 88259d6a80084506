#pragma once
// The climb of CRegistry::DeleteKey (subtree form) removes the parents a deletion left empty.
// A guard set here is asked before each of them goes: false keeps that key and ends the climb,
// so a key that was there before an installation is not taken because it became empty. Without
// a guard (the default) every emptied parent goes but the first component of the path.
#include <windows.h>

using RegistryParentGuard = bool (*)(HKEY root, const char* key);
void SetRegistryParentGuard(RegistryParentGuard guard);
RegistryParentGuard CurrentRegistryParentGuard();
