#include "host/device/Allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// What a change of pack does to the heap: sample buffers of a megabyte or two, with smaller blocks that
// outlive them in between, all let go once the first of their size has been.
TEST(Allocator, FreedSampleBuffersGoBackToTheSystem) {
#if !defined(__GLIBC__) || __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  GTEST_SKIP() << "the policy is the default allocator's";
#endif
  host::device::ReturnLargeBlocksToTheSystem();
  constexpr size_t Bytes = 2 << 20;
  void* volatile first = std::malloc(Bytes);  // volatile: the pair may not be folded away
  std::memset(first, 1, Bytes);
  std::free(first);
  const long before = ResidentKilobytes();
  std::vector<void*> samples, keep;
  for (int i = 0; i < 32; ++i) {
    samples.push_back(std::memset(std::malloc(Bytes), 1, Bytes));
    keep.push_back(std::malloc(100'000));  // below the large size, too big for any hole
  }
  for (void* p : samples) std::free(p);
  const long after = ResidentKilobytes();
  for (void* p : keep) std::free(p);
  EXPECT_LT(after - before, 8 * 1024) << "of 64 MB let go, this much stayed resident (kB)";
}

}  // namespace
