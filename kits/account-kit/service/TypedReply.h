#pragma once
// Sends a request whose reply is a record, and treats an empty reply, or one that lacks what the record must
// hold, as unreadable: a failure, never a success with blank values. Internal to the account kit.
#include "kits/base-kit/network/RequestSender.h"

#include <functional>
#include <memory>
#include <string>

namespace QUV::Kit::AccountKit::detail {

// `missing` names what a complete record lacks, or gives nothing.
template <class T>
void SendTyped(BaseKit::Network::RequestSender& sender, std::shared_ptr<BaseKit::Network::IWebRequestRetryWrapper> w,
               const std::function<std::string(const T&)>& missing, const std::function<void(const T&)>& onSuccess,
               std::function<void(const BaseKit::Network::RequestError&)> onFail) {
  using namespace BaseKit::Network;
  std::weak_ptr<IWebRequestRetryWrapper> weak = w;
  auto unreadable = [weak, onFail](const std::string& why) {
    auto wrapper = weak.lock();
    long code = wrapper && wrapper->Request() ? wrapper->Request()->ResponseCode() : 0;
    onFail(RequestError(RequestErrorStatus::None, code, "data parsing error : " + why, std::string()));
  };
  sender.RequestJob<T>(std::move(w),
                       std::function<void(std::optional<T>)>([missing, onSuccess, unreadable](std::optional<T> record) {
                         if (!record) return unreadable("the reply is empty");
                         if (std::string lack = missing ? missing(*record) : std::string(); !lack.empty())
                           return unreadable(lack);
                         onSuccess(*record);
                       }),
                       std::move(onFail), true);
}

}  // namespace QUV::Kit::AccountKit::detail
