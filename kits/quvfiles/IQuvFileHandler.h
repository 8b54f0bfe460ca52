#pragma once
// The one thing remote images need of the files kit: a local path for a file id. Images reach the kit only
// through this, so they can be shown from any source of files.
#include "kits/base-kit/network/RequestError.h"

#include <functional>
#include <string>

namespace Quv::Kit::QuvFiles {

using FilePathCallback = std::function<void(const std::string& path)>;

class IQuvFileHandler {
 public:
  virtual ~IQuvFileHandler() = default;
  // Main thread. `onSuccess` with the local path once the file is stored (inside the call when it already
  // is), or `onFail`.
  virtual void RequestFilePath(const std::string& fileId, FilePathCallback onSuccess,
                               std::function<void(const QUV::Kit::BaseKit::Network::RequestError&)> onFail) = 0;
  virtual bool IsFileStoredLocally(const std::string& fileId) = 0;
};

}  // namespace Quv::Kit::QuvFiles
