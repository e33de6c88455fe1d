// The software OpenGL driver is not ours to fix: its code generator (LLVM) frees with a mismatched
// call, and it leaks from modules that are unloaded before the leak check can name them.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0:detect_leaks=0"; }
