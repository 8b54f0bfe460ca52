// Files by id: the client asks for a redirect with its five headers and follows it to the bytes.
#include "services/Content.h"
#include "services/Router.h"
#include "services/Server.h"

#include <fstream>
#include <memory>

namespace rondix::services {
namespace {

constexpr size_t Chunk = 64 * 1024;

// The id is checked before the file system is asked anything: 400 for a malformed id, 404 for an unknown one.
bool FindFile(const Content& content, const std::string& id, httplib::Response& response, std::filesystem::path* path) {
  if (!Content::IsFileId(id)) {
    Reject(response, 400, "malformed file id");
    return false;
  }
  auto file = content.File(id);
  if (!file) {
    Reject(response, 404, "no such file");
    return false;
  }
  *path = *file;
  return true;
}

void Redirect(const Content& content, const Keys& keys, const httplib::Request& request, httplib::Response& response,
              const Params& params) {
  if (!RequireKey(request, response, "X-App-Key-Backend", keys.appId)) return;
  if (!RequireAppKey(request, response, "X-App-Key", keys.appToken, keys)) return;
  if (!RequireHeaders(request, response, {"X-Device-Type", "X-App-Version", "X-OS-Version"})) return;
  std::filesystem::path path;
  if (!FindFile(content, params[0], response, &path)) return;
  // Relative, so the client stays on whatever origin it used to reach this server.
  response.status = 302;
  response.set_header("Location", "/bytes/" + params[0]);
}

void Bytes(const Content& content, const httplib::Request&, httplib::Response& response, const Params& params) {
  std::filesystem::path path;
  if (!FindFile(content, params[0], response, &path)) return;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (ec || !*in) return Reject(response, 404, "no such file");
  // Streamed in chunks, so a large pack is never held whole.
  response.set_content_provider(size, "application/octet-stream",
                                [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                  char buffer[Chunk];
                                  in->seekg(static_cast<std::streamoff>(offset));
                                  in->read(buffer, static_cast<std::streamsize>(std::min(length, Chunk)));
                                  if (in->gcount() <= 0) return false;
                                  sink.write(buffer, static_cast<size_t>(in->gcount()));
                                  return true;
                                });
}

}  // namespace

std::vector<Route> FileRoutes(const Content& content, const Keys& keys) {
  const Content* c = &content;
  const Keys* k = &keys;
  return {
      {"GET", "/v1/file/{}/redirect", 4096,
       [c, k](const auto& request, auto& response, const Params& p) { Redirect(*c, *k, request, response, p); }},
      {"GET", "/bytes/{}", 4096,
       [c](const auto& request, auto& response, const Params& p) { Bytes(*c, request, response, p); }},
  };
}

}  // namespace rondix::services
