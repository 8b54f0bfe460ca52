#pragma once
// The platform's advertising identifier, as a stand-in: asked asynchronously, it answers on a later frame with an
// id made once per running host. Nothing leaves the machine. Main thread.
#include <functional>
#include <string>

namespace host::sdk {

class AdvertisingId {
 public:
  static AdvertisingId& Get();

  // (identifier, tracking enabled, error text), on a later frame.
  using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  void Request(Answer answer);

  // What later answers carry; tests set it.
  void Set(std::string id, bool trackingEnabled = true, std::string error = {});
  int RequestCount() const { return _requests; }

 private:
  bool _made = false;
  std::string _id;
  bool _trackingEnabled = true;
  std::string _error;
  int _requests = 0;
};

}  // namespace host::sdk
