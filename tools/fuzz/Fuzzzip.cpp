// Any bytes: entries read within bounds, or a FormatError; nothing is written outside the folder.
#include "host/core/Errors.h"
#include "host/io/Zip.h"

#include <unistd.h>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("rondix-fuzz-zip-" + std::to_string(getpid()));
  try {
    auto zip = host::io::ZipArchive::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& entry : zip.Entries())
      if (!entry.isDirectory && !entry.isSymlink) (void)zip.Read(entry.name, 1 << 20);
    std::filesystem::remove_all(out);
    zip.ExtractAll(out, {uint64_t{8} << 20, 1000});
  } catch (const host::FormatError&) {
  } catch (const host::IoError&) {
  }
  return 0;
}
