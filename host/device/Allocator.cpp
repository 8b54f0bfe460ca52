/*
 * Pins glibc's mmap threshold at LargeBlockBytes; setting it explicitly turns off glibc's own
 * dynamic adjustment.
 */
#include "host/device/Allocator.h"

#include <malloc.h>

namespace host::device {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__) && !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
  mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

}  // namespace host::device
