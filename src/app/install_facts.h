#pragma once
// The facts of this installation (model, language, destination, folders, system), written to
// the Installing key; the commit copies them to the Installed key, where later runs read them
// (an existing "Dest_Dir" is what marks the product as installed).
class CGlobal;

// Skipped when MAIN_ONLY is on. False when the Installing key cannot be written.
bool RecordInstallationFacts(const CGlobal& global);
