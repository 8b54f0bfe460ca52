#pragma once
// The crash reporter's stand-in. Nothing leaves the machine: breadcrumbs, custom keys and non-fatal errors
// are kept in bounded memory for the debug console and tests, and non-fatal errors are also logged.
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace host::sdk {

class CrashReporter {
 public:
  static CrashReporter& Get();  // the running host's

  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
  // Answers on a later frame, as a real check would.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

  void SetUserId(std::string id) { _userId = std::move(id); }
  const std::string& UserId() const { return _userId; }
  void SetCustomKey(const std::string& key, std::string value) { _keys[key] = std::move(value); }

  void Log(std::string breadcrumb);
  void LogException(std::string message);
  const std::deque<std::string>& Breadcrumbs() const { return _breadcrumbs; }
  const std::deque<std::string>& NonFatals() const { return _nonFatals; }

  static constexpr size_t MaxBreadcrumbs = 256;
  static constexpr size_t MaxNonFatals = 64;

 private:
  std::string _userId;
  std::map<std::string, std::string> _keys;
  std::deque<std::string> _breadcrumbs;
  std::deque<std::string> _nonFatals;
};

}  // namespace host::sdk
