// Mesa's software GL driver and the D-Bus client under SDL keep allocations to the end of the process,
// and the driver is unloaded before the leak report, which then cannot tell its blocks from ours. This
// program leaves leak checking to the other test programs, which run the same engine code without GL.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
