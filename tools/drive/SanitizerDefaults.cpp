// What the sanitizers are not to report in the programs that run the whole application: the caches the
// desktop's font and text libraries keep for the process's life, and their own threads' bookkeeping.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\nleak:libpango-1.0.so\nleak:libpangocairo-1.0.so\n"
         "leak:libdbus-1.so\nleak:libglib-2.0.so\n";
}
#endif
#if __has_feature(thread_sanitizer)
extern "C" const char* __tsan_default_suppressions() {
  return "race:libfontconfig.so\nrace:libpangoft2-1.0.so\nrace:libpango-1.0.so\nrace:libglib-2.0.so\n"
         "race:libcpp-httplib.so\n";
}
#endif
#endif
