#pragma once
// Every way out of the application (the quit dialog, the window's close button, SIGINT, SIGTERM) reaches the
// host's Quitting event. Work that would be lost by quitting registers a saver here: when the quit comes the
// saver is told to finish, and the host keeps running frames until it reports done or `MaxWaitSeconds` of game
// time pass, so a stuck save cannot keep the process alive. Main thread.
#include "host/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace QuitDialog {

class QuitGate {
 public:
  static constexpr double MaxWaitSeconds = 30;

  struct Saver {
    std::string name;
    // Called once when the quit comes; starts whatever must finish (stops a capture and encodes it).
    std::function<void()> finish;
    // True while the saver still needs frames.
    std::function<bool()> busy;
  };

  // The saver stays registered while the returned subscription lives.
  [[nodiscard]] static host::Subscription AddSaver(Saver saver);
  // Quits the application the way closing the window does.
  static void RequestQuit();
};

}  // namespace QuitDialog
