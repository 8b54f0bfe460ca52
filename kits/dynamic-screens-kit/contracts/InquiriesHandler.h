#pragma once
// What the kit asks of the application. Every callback runs once, on the main thread. Main thread.
#include <functional>
#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens {

using ReportCallback = std::function<void(bool success, const std::string& errorMessage)>;
using MailStatusCallback = std::function<void(bool registered, bool validated)>;

class InquiriesHandler {
 public:
  virtual ~InquiriesHandler() = default;
  // `rgpd`: the consent box of the form, none when the page has none.
  virtual void Register(const std::string& username, const std::string& password, std::optional<bool> rgpd,
                        ReportCallback callback) = 0;
  virtual void Login(const std::string& username, const std::string& password, ReportCallback callback) = 0;
  virtual void SignInWithApple(std::optional<bool> rgpd, ReportCallback callback) = 0;
  virtual void GetMailStatus(MailStatusCallback callback) = 0;
  // None when there is no user.
  virtual std::optional<std::string> GetAccessToken() = 0;
  virtual void ShowRewardedVideo(ReportCallback callback) = 0;
  virtual void SendEvent(const std::string& eventType, const std::string& eventValue) = 0;
};

}  // namespace QUV::Kit::DynamicScreens
