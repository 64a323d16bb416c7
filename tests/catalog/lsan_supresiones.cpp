// LeakSanitizer suppressions built into the catalogue's tests. The PKCS#11 kit that the HTTP
// library's TLS stack loads makes a locale when it is loaded and keeps it for the process's life;
// the fast unwinder sees only the C library's frame that allocates it (our code never calls it).
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
