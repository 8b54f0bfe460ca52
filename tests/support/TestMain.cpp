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
