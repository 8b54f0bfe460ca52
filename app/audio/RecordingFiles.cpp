#include "app/audio/RecordingFiles.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

namespace QUVAudio {

namespace {

// Held by the host, so that a test that starts the application twice in one process starts it as the owner
// each time.
struct CaptureOwnership {
  std::filesystem::path folder;
  int fd = -1;
  bool owner = false;
  CaptureOwnership() = default;
  CaptureOwnership(const CaptureOwnership&) = delete;
  CaptureOwnership& operator=(const CaptureOwnership&) = delete;
  ~CaptureOwnership() { Release(); }
  void Release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    owner = false;
  }
};

CaptureOwnership& Ownership() {
  auto& slot = host::Host::Current().Slot<CaptureOwnership>();
  const auto folder = RecordingFiles::Folder();
  if (slot.folder == folder) return slot;
  slot.Release();
  slot.folder = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto lock = folder / ".owner.lock";
  slot.fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  slot.owner = slot.fd >= 0 && ::flock(slot.fd, LOCK_EX | LOCK_NB) == 0;
  if (slot.owner) {
    // The owner's process id, for whoever looks at the folder; the lock, not the content, is what counts. Of one
    // width, it is written over the last owner's in place, which needs no new space on a full disk.
    const std::string pid = fmt::format("{:>10}\n", ::getpid());
    if (::pwrite(slot.fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
      host::log::Warn("The owner of {} is not noted in its lock", folder.string());
  }
  if (!slot.owner)
    host::log::Warn("Another instance records into {}; this one keeps its capture apart", folder.string());
  return slot;
}

// The process id in the name of a second instance's capture, "record-<pid>.quva"; 0 for any other name.
pid_t CapturePid(std::string_view name) {
  constexpr std::string_view Prefix = "record-", Suffix = ".quva";
  if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix)) return 0;
  const std::string_view digits = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  return ec == std::errc() && end == digits.data() + digits.size() ? pid : 0;
}

}  // namespace

std::filesystem::path RecordingFiles::Folder() { return host::io::DataFolder() / RecordFilesFolder; }

bool RecordingFiles::OwnsSharedCapture() { return Ownership().owner; }

std::filesystem::path RecordingFiles::RawCapturePath() {
  if (OwnsSharedCapture()) return Folder() / RecordLogFileName;
  return Folder() / fmt::format("record-{}.quva", ::getpid());
}

bool RecordingFiles::AdoptEndedInstanceCapture() {
  if (!OwnsSharedCapture()) return false;
  const auto shared = Folder() / RecordLogFileName;
  auto sharedNote = shared;
  sharedNote += ".pack";
  std::error_code ec;
  if (std::filesystem::exists(shared, ec) || ec) return false;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
    const pid_t pid = CapturePid(entry.path().filename().string());
    // A process that answers, or that we may not ask (EPERM), is alive; a reused id only delays the recovery.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code moved;
    std::filesystem::rename(entry.path(), shared, moved);
    if (moved) {
      host::log::Warn("The capture {} is not taken over: {}", entry.path().string(), moved.message());
      continue;
    }
    // The capture first: a kill between the two moves loses at most the name of its pack, never the take.
    auto note = entry.path();
    note += ".pack";
    if (std::filesystem::exists(note, ec))
      std::filesystem::rename(note, sharedNote, ec);
    else
      std::filesystem::remove(sharedNote, ec);  // a note of no capture would name the wrong pack
    host::log::Info("Taking over the capture of the ended instance {}", pid);
    return true;
  }
  return false;
}

std::filesystem::path RecordingFiles::CapturePackPath() {
  auto path = RawCapturePath();
  path += ".pack";
  return path;
}

float RecordingFiles::CaptureSeconds() {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(RawCapturePath(), ec);
  if (ec) return 0;
  constexpr double BytesPerSecond = 48000.0 * 2 * sizeof(float);
  return static_cast<float>(static_cast<double>(bytes) / BytesPerSecond);
}

void RecordingFiles::RemoveCapture() {
  for (const auto& path : {RawCapturePath(), CapturePackPath()}) {
    try {
      host::io::RemoveFile(path);
    } catch (const std::exception& e) {
      host::log::Warn("The capture is not removed: {}", e.what());
    }
  }
}

std::filesystem::path RecordingFiles::EncodedFilePath(const std::string& performanceId) {
  return Folder() / (performanceId + ".aac");
}

}  // namespace QUVAudio
