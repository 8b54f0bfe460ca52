#pragma once
// Sample records kept for packs that would ship inside the program; nothing builds them today.
#include "app/packs/Sample.h"

#include <map>
#include <string>

namespace TreskScripts::Sample {

class ApplicationSample final : public Sample {
 public:
  ApplicationSample(std::string id, std::string filepath) : _id(std::move(id)), _filePath(std::move(filepath)) {}
  const std::string& Id() const override { return _id; }
  const std::string& FilePath() const override { return _filePath; }

 private:
  std::string _id;
  std::string _filePath;
};

struct ApplicationSampleList {
  static inline const std::map<std::string, std::string> Config{};
};

}  // namespace TreskScripts::Sample
