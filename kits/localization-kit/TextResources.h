#pragma once
// Text resources shipped with the application, addressed by path without extension ("i18n/en" is the file
// i18n/en.json under the assets folder). Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QUV::Kit::LocalizationKit {

// The whole text, or none when no such resource ships. host::IoError when it exists but cannot be read.
std::optional<std::string> LoadTextResource(std::string_view path);
// Every resource directly in a folder, as (name without extension, text), by name.
std::vector<std::pair<std::string, std::string>> LoadAllTextResources(std::string_view folder);

}  // namespace QUV::Kit::LocalizationKit
