#pragma once
// What every kind of sample record answers: its catalogue id and the path of its file.
#include <string>

namespace TreskScripts::Sample {

class Sample {
 public:
  virtual ~Sample() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& FilePath() const = 0;
};

}  // namespace TreskScripts::Sample
