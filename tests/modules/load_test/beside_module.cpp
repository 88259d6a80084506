// A library that lies beside the module importing it, and nowhere else.
extern "C" __declspec(dllexport) int BesideModuleValue() { return 42; }
