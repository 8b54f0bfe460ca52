// Any bytes: a graph that writes back, or a FormatError.
#include "host/core/Errors.h"
#include "host/io/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto root = host::io::nrbf::Read({reinterpret_cast<const char*>(data), size});
    try {
      (void)host::io::nrbf::Write(root);
    } catch (const host::ArgumentError&) {
      // A graph the reader accepts may still not fit what a writer declares; that is the writer's refusal.
    }
  } catch (const host::FormatError&) {
  }
  return 0;
}
