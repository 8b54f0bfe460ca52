/*
 * Lists and sorts a folder's files, adds them to a zip in the temporary directory and returns that
 * zip's bytes after removing it; the folder is checked first, so an empty one fails before libzip
 * makes anything.
 */
#include "services/ScreensArchive.h"

#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/RandomId.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <vector>

namespace rondix::services {

namespace fs = std::filesystem;

std::string ZipScreensFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw host::IoError(fmt::format("{}: not a folder", folder.string()));
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec) throw host::IoError(fmt::format("{}: {}", folder.string(), ec.message()));
  if (files.empty()) throw host::IoError(fmt::format("{}: holds no file", folder.string()));
  // Directory iteration has no set order; sorting gives the entries the same order on every run.
  std::ranges::sort(files);

  // libzip writes to a file; the bytes are read back and the file goes.
  const fs::path archive = fs::temp_directory_path() / ("rondix-screens-" + host::io::RandomUuid() + ".zip");
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw host::IoError(fmt::format("{}: cannot be written ({})", archive.string(), error));
  for (const fs::path& file : files) {
    const std::string name = file.lexically_relative(folder).generic_string();
    // The data is read at zip_close, not here, so the file must stay in place until then.
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    const zip_int64_t index =
        source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds, so a failed add has to free it.
      if (source) zip_source_free(source);
      zip_discard(zip);
      fs::remove(archive, ec);
      throw host::IoError(fmt::format("{}: cannot be added to the archive", file.string()));
    }
  }
  if (zip_close(zip) != 0) {
    // A failed zip_close leaves the handle open, so it still has to be discarded.
    zip_discard(zip);
    fs::remove(archive, ec);
    throw host::IoError(fmt::format("{}: cannot be written", archive.string()));
  }
  std::string bytes = host::io::ReadFile(archive);
  fs::remove(archive, ec);
  return bytes;
}

}  // namespace rondix::services
