// Any bytes: a decoded picture within bounds, or a FormatError.
#include "host/core/Errors.h"
#include "host/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)host::render::Image::Decode({data, size}, {2048, 2048});
  } catch (const host::FormatError&) {
  }
  return 0;
}
