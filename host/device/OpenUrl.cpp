#include "host/device/OpenUrl.h"

#include "host/core/Host.h"

#include "host/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

namespace host::device {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return std::tolower(static_cast<unsigned char>(t)) == p;
         });
}

struct OpenerSlot {
  std::function<bool(const std::string&)> opener;
};

// Hands one argument to the desktop's opener, without a shell, detached from this process.
bool StartOpener(std::string argument) {
  if (Host::Running())
    if (auto& replaced = Host::Current().Slot<OpenerSlot>().opener) return replaced(argument);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), argument.data(), nullptr};

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own session: the browser must survive a Ctrl-C in the terminal that started us.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // The opener's own output is not ours to print: on a desktop without a browser it writes a screenful of
  // errors into the terminal that started us. Whether it starts is what we report.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, program.c_str(), &files, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  if (failed) {
    log::Warn("Could not start xdg-open for '{}': {}", argument, std::strerror(failed));
    return false;
  }
  // Reaped off the main thread, so it leaves no zombie and the frame never waits on the opener.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

void SetOpenerForHost(std::function<bool(const std::string& argument)> opener) {
  Host::Current().Slot<OpenerSlot>().opener = std::move(opener);
}

bool IsWebAddress(std::string_view url) {
  if (url.size() > 8192) return false;
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view hostPart = authority;
  if (!authority.empty() && authority.front() == '[') {  // an IPv6 literal
    auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    hostPart = authority.substr(0, close + 1);
    authority = authority.substr(close + 1);
    if (!authority.empty() && authority.front() != ':') return false;
  } else {
    auto colon = authority.find(':');
    hostPart = authority.substr(0, colon);
    authority = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
  }
  if (hostPart.empty()) return false;
  if (!authority.empty()) {  // ":port"
    std::string_view port = authority.substr(1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
  }
  return true;
}

bool OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    log::Warn("Refused to open '{}': only http and https addresses are opened", url.substr(0, 200));
    return false;
  }
  return StartOpener(std::string(url));
}

bool OpenFolder(const std::filesystem::path& folder) {
  const std::string& text = folder.native();
  bool plain = folder.is_absolute() && text.size() <= 4096 && std::none_of(text.begin(), text.end(), [](char c) {
                 return static_cast<unsigned char>(c) < ' ' || c == 0x7f;
               });
  std::error_code ec;
  if (!plain || !std::filesystem::is_directory(folder, ec)) {
    log::Warn("Refused to open '{}': only an existing folder named by an absolute path is opened", text.substr(0, 200));
    return false;
  }
  return StartOpener(text);
}

}  // namespace host::device
