/*
 * Reads, replaces and removes one JSON file of events; a failed read gives an empty list, while
 * write errors reach the caller.
 */
#include "kits/event-kit/EventStorage.h"

#include "host/core/Log.h"
#include "host/io/Files.h"

namespace QUV::Kit::EventKit {

namespace {
// 300 events of a few hundred bytes each; far above that the file is not ours.
constexpr size_t MaxFileBytes = size_t{16} << 20;
}  // namespace

std::filesystem::path EventStorage::EventStorageFilePath() {
  return host::io::DataFolder() / "event-storage-path-6.dat";
}

std::vector<Event> EventStorage::GetSavedEvents() const {
  const auto path = EventStorageFilePath();
  try {
    // The limit, 16 << 20, is 16,777,216 bytes.
    auto text = host::io::ReadFileIfExists(path, MaxFileBytes);
    if (!text) return {};
    return Event::ParseEventListFromJson(*text);
  } catch (const std::exception& e) {
    // Read and parse failures both end here. The file itself is left in place until the next save
    // or clear.
    host::log::Warn("[EventKit] offline events in {} are unreadable and are dropped: {}", path.string(), e.what());
    return {};
  }
}

void EventStorage::SaveEvents(const std::vector<Event>& events) const {
  host::io::WriteFileAtomic(EventStorageFilePath(), Event::ToJson(events));
}

void EventStorage::ClearSavedEvents() const { host::io::RemoveFile(EventStorageFilePath()); }

}  // namespace QUV::Kit::EventKit
