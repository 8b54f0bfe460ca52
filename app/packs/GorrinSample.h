#pragma once
// One sample of a pack: a loop or a one-shot on one pad. Never changes after construction.
#include "app/packs/Sample.h"

#include <string>
#include <string_view>

namespace Gorrin {

enum class GorrinSampleType { Loop = 0, OneShot = 1 };

struct GorrinSampleTypeUtils {
  // "loop" or "oneshot", exactly; anything else is an ArgumentError.
  static GorrinSampleType GetGorrinSampleTypeForStringType(std::string_view type);
};

class GorrinSample final : public TreskScripts::Sample::Sample {
 public:
  GorrinSample(std::string id, std::string name, std::string groupId, GorrinSampleType type, int position,
               std::string filePath);

  const std::string& Id() const override { return _id; }
  const std::string& Name() const { return _name; }
  // The catalogue's label; the pad group follows from Position alone.
  const std::string& GroupId() const { return _groupId; }
  GorrinSampleType Type() const { return _type; }
  int Position() const { return _position; }
  // Relative to the folder of the unzipped samples archive.
  const std::string& FilePath() const override { return _filePath; }

 private:
  std::string _id;
  std::string _name;
  std::string _groupId;
  GorrinSampleType _type;
  int _position;
  std::string _filePath;
};

}  // namespace Gorrin
