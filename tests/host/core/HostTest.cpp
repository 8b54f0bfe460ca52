#include "host/core/Clock.h"
#include "host/core/Host.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A slot made later that an earlier slot's destructor still asks for.
struct LaterSlot {
  int value = 7;
};
int readAtTeardown = 0;
struct EarlierSlot {
  ~EarlierSlot() { readAtTeardown = host::Host::Current().Slot<LaterSlot>().value; }
};

TEST(HostSlots, ASlotAskedForAtTeardownIsFreshNotFreed) {
  {
    host::Host h(std::make_unique<host::SimulatedClock>());
    h.Slot<EarlierSlot>();
    h.Slot<LaterSlot>().value = 3;  // destroyed first, being the newer
  }
  EXPECT_EQ(readAtTeardown, 7);
}

}  // namespace
