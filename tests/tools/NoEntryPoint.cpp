// A shared library that loads but has no VST entry point.
extern "C" __attribute__((visibility("default"))) int renderTestNotAPlugin() { return 42; }
