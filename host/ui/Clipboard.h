#pragma once
// The clipboard input fields copy to and paste from. The device sets the system's; until then a clipboard
// in memory serves. Main thread.
#include <memory>
#include <string>

namespace host::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Get() = 0;
  virtual void Set(const std::string& utf8) = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string Get() override { return _text; }
  void Set(const std::string& utf8) override { _text = utf8; }

 private:
  std::string _text;
};

// The running interface system's clipboard.
Clipboard& CurrentClipboard();
void SetClipboard(std::shared_ptr<Clipboard> clipboard);

}  // namespace host::ui
