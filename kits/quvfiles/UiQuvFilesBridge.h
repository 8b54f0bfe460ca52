#pragma once
// Remote images resolve their file ids through the application's files manager. Main thread only.
#include "kits/quvfiles/IQuvFileHandler.h"
#include "kits/quvfiles/QuvFilesManager.h"

class UiQuvFilesBridge final : public Quv::Kit::QuvFiles::IQuvFileHandler {
 public:
  // The manager must outlive the bridge.
  explicit UiQuvFilesBridge(Quv::Kit::QuvFiles::IQuvFilesManager* quvFilesManager);

  void RequestFilePath(const std::string& fileId, Quv::Kit::QuvFiles::FilePathCallback onSuccess,
                       std::function<void(const QUV::Kit::BaseKit::Network::RequestError&)> onFail) override;
  bool IsFileStoredLocally(const std::string& fileId) override;

  // Covers and the pictures of server-driven pages: 512 to 720 pixels a side, under 1 MB as PNG.
  static constexpr size_t MaxImageBytes = size_t{4} << 20;

 private:
  Quv::Kit::QuvFiles::IQuvFilesManager* _quvFilesManager;
};
