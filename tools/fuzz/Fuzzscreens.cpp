// Any bytes as each file of a screen configuration: records, or a FormatError; never a crash or a hang.
#include "host/core/Errors.h"
#include "kits/dynamic-screens-kit/config/ConfigurationReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each reader has its own try block, so bytes one refuses still reach the next. Only FormatError
  // is caught; another exception escapes and libFuzzer reports it.
  try {
    const auto configuration = QUV::Kit::DynamicScreens::ReadDynamicConfiguration(text);
    (void)configuration.GetRequirements();
    (void)configuration.GetCapabilities();
  } catch (const host::FormatError&) {
  }
  try {
    (void)QUV::Kit::DynamicScreens::ReadPageContainer(text);
  } catch (const host::FormatError&) {
  }
  for (const bool landscape : {false, true}) {
    try {
      // The result may hold no page, and then the loops are skipped. RunCount is called only to
      // run it on the parsed values; its result is dropped.
      if (const auto page = QUV::Kit::DynamicScreens::ReadPageFile(text, landscape)) {
        for (const auto& view : page->views) {
          for (const auto& animation : view.viewParameters.animations) (void)animation.RunCount();
        }
      }
    } catch (const host::FormatError&) {
    }
  }
  return 0;
}
