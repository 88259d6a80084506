// A library that lies beside the program (Setup.exe's folder in the tests: the test program's).
extern "C" __declspec(dllexport) int BesideAppValue() { return 41; }
