#pragma once
// The one log of the program. Kits prefix their own tags; the host adds time and level.
#include <fmt/format.h>

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace host::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Lowest level written: Warn by default, or what the environment's RONDIX_LOG names (debug, info, error).
void SetLevel(Level level);
Level GetLevel();

// A listener sees every line at or above the level (tests, the debug console). Returns an id for RemoveListener.
using Listener = std::function<void(Level, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// An exception escaped a hook, handler or routine: it is logged and counted, and the frame goes on.
// Tests and rondix-drive fail when the count grows.
void EscapedError(std::string_view where, const std::exception_ptr& error);
void EscapedError(std::string_view where, std::string_view what);
long EscapedErrorCount();

}  // namespace host::log
