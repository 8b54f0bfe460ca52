#pragma once
// The ads kit's logger, with three levels: NONE prints only errors, INFO adds "[Ads-kit Info] " lines, LOG
// adds "[Ads-kit Log] " lines. One per process, made at its first use at NONE. Main thread.
#include "kits/ads-kit/base/AdsKitSettings.h"

#include <memory>
#include <string>
#include <utility>

namespace QUVKits::Tools::Debugger {

class AInfoJob {
 public:
  virtual ~AInfoJob() = default;
  virtual void PrintInfo(const std::string& message) = 0;
};
class InfoJob final : public AInfoJob {
 public:
  void PrintInfo(const std::string& message) override;
};
class NoInfoJob final : public AInfoJob {
 public:
  void PrintInfo(const std::string&) override {}
};

class ALogJob {
 public:
  virtual ~ALogJob() = default;
  virtual void PrintLog(const std::string& message) = 0;
};
class LogJob final : public ALogJob {
 public:
  void PrintLog(const std::string& message) override;
};
class NoLogJob final : public ALogJob {
 public:
  void PrintLog(const std::string&) override {}
};

struct DebuggerFactory {
  static std::pair<std::unique_ptr<AInfoJob>, std::unique_ptr<ALogJob>> CreateLogLevelSlave(
      BaseAds::Setting::LogLevel logLevel);
};

class Debugger {
 public:
  static Debugger& Instance();
  static void SetLogLevel(BaseAds::Setting::LogLevel logLevel);
  static void Log(const std::string& message);
  static void Info(const std::string& message);
  // Printed at every level.
  static void LogError(const std::string& message);

 private:
  Debugger();
  std::unique_ptr<AInfoJob> _infoJob;
  std::unique_ptr<ALogJob> _logJob;
};

}  // namespace QUVKits::Tools::Debugger
