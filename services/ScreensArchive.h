#pragma once
// A screen configuration written as a folder of JSON files, served as the archive the configuration service
// answers with, so that a test or an author can try one without building it into the content.
#include <filesystem>
#include <string>

namespace rondix::services {

// The folder's regular files, each under its path relative to the folder ('/' separated), in name order.
// IoError when the folder or a file cannot be read or the archive cannot be written.
std::string ZipScreensFolder(const std::filesystem::path& folder);

}  // namespace rondix::services
