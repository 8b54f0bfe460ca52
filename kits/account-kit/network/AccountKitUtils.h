#pragma once
// Building blocks of the users-service requests.
#include "kits/base-kit/network/RequestError.h"
#include "kits/base-kit/network/WebRequest.h"

#include <memory>
#include <string>

namespace QUV::Kit::AccountKit {

struct AccountKitUtils {
  // A JSON POST whose answer is kept, so that it can be read or shown with a failure.
  static std::unique_ptr<BaseKit::Network::WebRequest> CreateJsonPostRequestWithResponse(std::string url,
                                                                                         std::string jsonBody);
  // The same without keeping the answer; its failures carry no server detail.
  static std::unique_ptr<BaseKit::Network::WebRequest> CreateJsonPostRequest(std::string url, std::string jsonBody);
  // What an operation that needs a connected user reports without an access token.
  static BaseKit::Network::RequestError GetNotConnectedRequestError();
  // The error as the service hands it on and logs it: the server's text with every field named like a password
  // or a token masked (text that is not JSON is not shown at all), and no bytes of a reply quoted by the JSON
  // reader. A reply can hold the tokens it was meant to deliver, whatever its state.
  static BaseKit::Network::RequestError WithoutSecrets(const BaseKit::Network::RequestError& error);
  // Whether a token can be stored and later sent as a header value: some text, and no control character.
  static bool IsUsableToken(std::string_view token);
  static std::string EncoreToBase64(const std::string& src);
  // FormatError for text that is not Base64.
  static std::string DecodeFromBase64(const std::string& base64Src);
};

}  // namespace QUV::Kit::AccountKit
