/*
 * Sends each line that passes the level to one spdlog logger on stderr, then to the registered
 * listeners. The state sits in one object built on first use. Both write paths log and copy the
 * listener list under the mutex, then call the copies once it is released. Escaped errors bypass
 * the level and are counted.
 */
#include "host/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace host::log {
namespace {

// A healthy run says nothing: warnings and errors only, unless RONDIX_LOG asks for more.
Level InitialLevel() {
  // The match is exact and in lower case; an unset variable or any other word gives Warn.
  const char* env = std::getenv("RONDIX_LOG");
  std::string_view v = env ? env : "";
  if (v == "debug") return Level::Debug;
  if (v == "info") return Level::Info;
  if (v == "error") return Level::Error;
  return Level::Warn;
}

// The mutex guards the logger calls, the listener list and nextId; level and escaped are atomics,
// read without it.
struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::vector<std::pair<int, Listener>> listeners;
  int nextId = 1;
  std::atomic<Level> level{InitialLevel()};
  std::atomic<long> escaped{0};

  State() {
    logger = spdlog::stderr_color_mt("rondix");
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::trace);
  }
};

// The log outlives every host: lines written while a host shuts down must still land.
State& Get() {
  static State* state = new State();
  return *state;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  State& s = Get();
  if (level < s.level.load()) return;
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    // As an argument to "{}", the message may contain braces without being parsed as a format.
    s.logger->log(ToSpd(level), "{}", message);
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  // With the mutex free, a listener may itself log or remove itself; one removed meanwhile can
  // still get this line.
  for (auto& l : listeners) l(level, message);
}

void SetLevel(Level level) { Get().level = level; }
Level GetLevel() { return Get().level; }

int AddListener(Listener listener) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void EscapedError(std::string_view where, const std::exception_ptr& error) {
  std::string what = "unknown error";
  try {
    // Rethrowing gives access to the text; a null pointer or a type not derived from
    // std::exception keeps "unknown error".
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  EscapedError(where, what);
}

void EscapedError(std::string_view where, std::string_view what) {
  Get().escaped++;
  // Escaped errors are always written, whatever the level.
  State& s = Get();
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    s.logger->error("{}: {}", where, what);
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  std::string line = fmt::format("{}: {}", where, what);
  for (auto& l : listeners) l(Level::Error, line);
}

long EscapedErrorCount() { return Get().escaped.load(); }

}  // namespace host::log
