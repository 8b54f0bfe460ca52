#pragma once
// What the remote-files kit knows of one stored file, and the callbacks of the callers waiting for one.
#include "kits/base-kit/network/RequestError.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quv::Kit::QuvFiles {

using QUV::Kit::BaseKit::Network::RequestError;

enum class QuvFilesRootDataPath { TemporaryCachePath = 0, PersistentDataPath = 1 };

// What callers receive.
struct QuvFileData {
  std::string fileId;
  std::string filePath;                 // absolute path of the local copy
  std::optional<std::string> mimetype;  // absent for every file the kit downloads

  QuvFileData(std::string id, std::string path, std::optional<std::string> mimeType)
      : fileId(std::move(id)), filePath(std::move(path)), mimetype(std::move(mimeType)) {}
};

// One record of the index.
struct QuvFileDataRaw {
  std::string fileId;
  std::optional<std::string> mimeType;
  std::string filePath;

  QuvFileDataRaw(std::string id, std::optional<std::string> mime, std::string path)
      : fileId(std::move(id)), mimeType(std::move(mime)), filePath(std::move(path)) {}
};

using FileDownloaded = std::function<void(const QuvFileData& fileData)>;
using FileFailed = std::function<void(const RequestError& error)>;

struct DownloadCallbacksContainer {
  FileDownloaded OnSucces;
  FileFailed OnFail;
};

// A file id comes from a server and becomes both a file name and part of a URL: it must name one file in the
// store folder and one path segment, nothing more.
bool IsValidFileId(std::string_view fileId);

}  // namespace Quv::Kit::QuvFiles
