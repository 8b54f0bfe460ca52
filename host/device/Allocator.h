#pragma once
// How the process's allocator treats large blocks. Main thread, before other threads start.

namespace host::device {

// Blocks of this size or more are mapped from the system one by one, and go back to it when freed.
constexpr int LargeBlockBytes = 128 * 1024;

// Fixes the size from which the allocator maps blocks of their own. By default it raises that size each
// time a mapped block is freed, so once a pack's decoded samples (a megabyte or two each, freed on another
// thread than the decoder's) have been let go, the next pack's land in the allocator's pools, where the
// memory stays with the process after that pack is let go in turn: every change of pack left the process
// about a pack larger. Without the default allocator (under a sanitizer) this does nothing.
void ReturnLargeBlocksToTheSystem();

}  // namespace host::device
