// Every test fails when an error escaped into a frame, a handler or a routine while it ran, unless it said
// it expects some (ExpectEscapedErrors in TestSupport.h).
#include "host/core/Log.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
long g_allowed = 0;
long g_before = 0;

class EscapedErrorListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    g_before = host::log::EscapedErrorCount();
    g_allowed = 0;
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    long escaped = host::log::EscapedErrorCount() - g_before;
    if (escaped > g_allowed) ADD_FAILURE() << escaped << " error(s) escaped into the frame loop during " << info.name();
  }
};
}  // namespace

namespace rondix::test {
void ExpectEscapedErrors(long count) { g_allowed += count; }
long EscapedSinceStart() { return host::log::EscapedErrorCount() - g_before; }
}  // namespace rondix::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  host::log::SetLevel(host::log::Level::Warn);
  testing::UnitTest::GetInstance()->listeners().Append(new EscapedErrorListener);
  return RUN_ALL_TESTS();
}
// What the sanitizers need not report in the tests: libraries below us that keep caches for the life of the
// process (fonts, the desktop bus) on purpose, and races inside font matching and the content builder's
// synthesiser, whose locks are futexes the race detector cannot see.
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
         "race:libfluidsynth.so\nrace:libgomp.so\n"  // the synthesiser and the thread pool it renders on
         "race:libcpp-httplib.so\n";                 // the tests' loopback server library, built without the detector
}
#endif
#endif
