#include "services/Faults.h"

#include "host/core/Errors.h"
#include "services/Router.h"

#include <chrono>
#include <thread>

namespace rondix::services {

Fault ParseFault(std::string_view name) {
  constexpr std::pair<std::string_view, Fault> Names[] = {
      {"stall", Fault::Stall}, {"cut", Fault::Cut}, {"fail", Fault::Fail}, {"garbage", Fault::Garbage}};
  for (auto [text, fault] : Names)
    if (text == name) return fault;
  throw host::ArgumentError("unknown fault '" + std::string(name) + "' (stall, cut, fail or garbage)");
}

std::optional<Fault> FaultFor(const FaultTable& faults, std::string_view path) {
  std::optional<Fault> found;
  size_t best = 0;
  for (const auto& [key, fault] : faults) {
    const bool exact = !key.empty() && key.back() == '$';
    const std::string_view k = exact ? std::string_view(key).substr(0, key.size() - 1) : std::string_view(key);
    const bool match = exact ? path == k : path.starts_with(k);
    if (match && k.size() >= best) best = k.size(), found = fault;
  }
  return found;
}

void Misbehave(Fault fault, httplib::Response& response) {
  switch (fault) {
    case Fault::Stall:
      std::this_thread::sleep_for(std::chrono::seconds(60));
      Reject(response, 503, "stalled");
      return;
    case Fault::Fail:
      Reject(response, 500, "failing on purpose");
      return;
    case Fault::Garbage: {
      std::string noise(512, '\0');
      for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
      response.status = 200;
      response.set_content(noise, "application/json");
      return;
    }
    case Fault::Cut:
      // Promises more than it sends, then stops: the client sees the connection end mid-answer.
      response.status = 200;
      response.set_content_provider(1 << 20, "application/octet-stream",
                                    [](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      sink.write("{\"partial\":", 11);
                                      return true;
                                    });
      return;
  }
}

}  // namespace rondix::services
