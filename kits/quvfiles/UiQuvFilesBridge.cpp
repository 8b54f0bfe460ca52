#include "kits/quvfiles/UiQuvFilesBridge.h"

#include "kits/base-kit/utils/Precondition.h"

using QUV::Kit::BaseKit::Utils::Precondition;

UiQuvFilesBridge::UiQuvFilesBridge(Quv::Kit::QuvFiles::IQuvFilesManager* quvFilesManager)
    : _quvFilesManager(quvFilesManager) {
  Precondition::CheckNotNull(_quvFilesManager);
}

void UiQuvFilesBridge::RequestFilePath(const std::string& fileId, Quv::Kit::QuvFiles::FilePathCallback onSuccess,
                                       std::function<void(const QUV::Kit::BaseKit::Network::RequestError&)> onFail) {
  _quvFilesManager->RequestFilePath(
      fileId,
      [onSuccess = std::move(onSuccess)](const Quv::Kit::QuvFiles::QuvFileData& file) { onSuccess(file.filePath); },
      std::move(onFail), MaxImageBytes);
}

bool UiQuvFilesBridge::IsFileStoredLocally(const std::string& fileId) {
  return _quvFilesManager->IsFileStoredLocally(fileId);
}
