#pragma once
// The platform's native pop-ups, standing in for them: a dialog is logged and kept in a bounded record that
// the debug console and tests read, and is closed at once by its only button. Main thread.
#include <deque>
#include <string>
#include <vector>

namespace host::sdk {

class NativeDialogs {
 public:
  static NativeDialogs& Get();  // the running host's

  struct Dialog {
    std::string title, message;
    std::vector<std::string> buttons;
  };

  void ShowInformation(std::string title, std::string message, std::string button);

  const std::deque<Dialog>& Shown() const { return _shown; }
  static constexpr size_t MaxShown = 32;

 private:
  std::deque<Dialog> _shown;
};

}  // namespace host::sdk
