// Sanitizer builds of the window test and the game only: libraries stay loaded until exit. Mesa
// unloads its driver when the window's display closes, and LeakSanitizer, which looks at the end,
// can then neither name the driver in a report nor be told to pass over it; kept loaded, the
// driver's own leftovers match tools/lsan-suppressions.txt by library name like the rest of the
// graphics stack.
extern "C" int dlclose(void*) { return 0; }
