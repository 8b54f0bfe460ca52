#pragma once
// The local wall-clock time the trackers and the synchronisation mark use, from the host's clock. Main thread.
#include <cstdint>
#include <string>

namespace QUV::Kit::DynamicScreens {

// Milliseconds since 1970-01-01 00:00:00 of the local time zone's clock (UTC shifted by the zone's offset).
int64_t LocalWallMillis();

// "MM/dd/yyyy HH:mm:ss" of a local time, and back; false for text that is not in that form.
std::string FormatLocalDateTime(int64_t localMillis);
bool ParseLocalDateTime(const std::string& text, int64_t& localMillis);

}  // namespace QUV::Kit::DynamicScreens
