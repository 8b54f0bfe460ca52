#pragma once
// The offline list on disk: the batch text of the events kept while the network was unreachable, oldest first,
// in "event-storage-path-6.dat" of the data folder. The file exists only while the list is non-empty. Main thread.
#include "kits/event-kit/Event.h"

#include <filesystem>
#include <vector>

namespace QUV::Kit::EventKit {

class EventStorage {
 public:
  static std::filesystem::path EventStorageFilePath();

  // A file that is missing, unreadable or not an event list gives an empty list (a damaged one is logged): an
  // offline backlog is worth less than a start.
  std::vector<Event> GetSavedEvents() const;
  // Replaces the file whole; IoError when it cannot be written.
  void SaveEvents(const std::vector<Event>& events) const;
  void ClearSavedEvents() const;
};

}  // namespace QUV::Kit::EventKit
