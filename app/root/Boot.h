#pragma once
// The application's one entry point: the programs call it once the host is set up.
namespace host::device {
struct Options;
}

namespace rondix {

// Registers the application's scenes and loads the first one. Main thread.
void Boot(const host::device::Options& options);

}  // namespace rondix
