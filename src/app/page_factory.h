#pragma once
// The page kinds of this build: one creator per kind for the wizard's page factory, and the
// destination field of DEST_DIR. objects. A kind not registered here (the network pages) is
// refused by the wizard with a log line.
class CWizard;

void RegisterPageKinds(CWizard& wizard);
