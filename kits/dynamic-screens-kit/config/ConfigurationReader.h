#pragma once
// Reads the text of one configuration file into its records. Keys match exactly or ignoring case; unknown keys
// are ignored; a key of another JSON type than the format gives is read as missing. FormatError for text that is
// not JSON, is nested too deeply or too large, or whose top level is not an object. Any thread.
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"
#include "kits/dynamic-screens-kit/config/Page.h"
#include "kits/dynamic-screens-kit/config/PageContainer.h"

#include <optional>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

// The largest configuration file read; the format's files are a few kilobytes.
inline constexpr size_t MaxConfigurationFileBytes = size_t{4} << 20;
// What one configuration may ask for. Pages build their views as they are shown, but a person who swipes
// through a flow builds all of them, and a few kilobytes of repeated entries could otherwise ask for
// gigabytes; the largest flows written so far use a tenth of these.
inline constexpr size_t MaxStepsPerContainer = 32;
inline constexpr size_t MaxViewsPerPage = 256;

DynamicConfiguration ReadDynamicConfiguration(std::string_view text);

// A single container when "page_filename" holds text, else a horizontal one.
PageContainerRecord ReadPageContainer(std::string_view text);
// FormatError for a container of more than MaxStepsPerContainer steps.
void CheckBounds(const PageContainerRecord& container);

// An oriented file gives its landscape page on a landscape screen and its portrait page otherwise, either of
// which may be none; a file without orientation keys is one page for both. FormatError beyond MaxViewsPerPage
// views.
std::optional<Page> ReadPageFile(std::string_view text, bool landscape);

}  // namespace QUV::Kit::DynamicScreens
