#include "kits/account-kit/network/AccountKitUtils.h"

#include "host/core/Errors.h"
#include "kits/base-kit/network/RequestSender.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace QUV::Kit::AccountKit {

using namespace BaseKit::Network;

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::unique_ptr<WebRequest> AccountKitUtils::CreateJsonPostRequestWithResponse(std::string url, std::string jsonBody) {
  return WebRequest::Post(std::move(url), std::move(jsonBody), "application/json");
}

std::unique_ptr<WebRequest> AccountKitUtils::CreateJsonPostRequest(std::string url, std::string jsonBody) {
  return NetworkUtils::CreateJsonPostRequest(std::move(url), std::move(jsonBody));
}

RequestError AccountKitUtils::GetNotConnectedRequestError() {
  return RequestError(RequestErrorStatus::NoInternetConnection, 0, "no user logged", std::string());
}

RequestError AccountKitUtils::WithoutSecrets(const RequestError& error) {
  RequestError shown = error;
  if (shown.serverDetail && !shown.serverDetail->empty())
    shown.serverDetail = AbstractRequestSender::MaskSecrets(*shown.serverDetail);
  // The JSON reader ends its message with the bytes it read last, which may be part of a token.
  if (auto quoted = shown.detail.find("; last read:"); quoted != std::string::npos) shown.detail.resize(quoted);
  return shown;
}

bool AccountKitUtils::IsUsableToken(std::string_view token) {
  return !token.empty() && std::none_of(token.begin(), token.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

std::string AccountKitUtils::EncoreToBase64(const std::string& src) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < src.size(); i += 3) {
    uint32_t n = (uint8_t(src[i]) << 16) | (uint8_t(src[i + 1]) << 8) | uint8_t(src[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += Alphabet[(n >> shift) & 63];
  }
  if (size_t rest = src.size() - i) {
    uint32_t n = uint8_t(src[i]) << 16;
    if (rest == 2) n |= uint8_t(src[i + 1]) << 8;
    out += Alphabet[(n >> 18) & 63];
    out += Alphabet[(n >> 12) & 63];
    out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string AccountKitUtils::DecodeFromBase64(const std::string& base64Src) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[uint8_t(Alphabet[i])] = i;
  if (base64Src.size() % 4 != 0) throw host::FormatError("the text is not Base64");
  std::string out;
  for (size_t i = 0; i < base64Src.size(); i += 4) {
    int pad = 0;
    uint32_t n = 0;
    for (size_t j = 0; j < 4; ++j) {
      char c = base64Src[i + j];
      bool last = i + 4 == base64Src.size();
      if (c == '=' && last && j >= 2 && (j == 3 || base64Src[i + 3] == '=')) {
        ++pad;
        n <<= 6;
        continue;
      }
      if (pad || value[uint8_t(c)] < 0) throw host::FormatError("the text is not Base64");
      n = (n << 6) | uint32_t(value[uint8_t(c)]);
    }
    out += char((n >> 16) & 0xff);
    if (pad < 2) out += char((n >> 8) & 0xff);
    if (pad < 1) out += char(n & 0xff);
  }
  return out;
}

}  // namespace QUV::Kit::AccountKit
