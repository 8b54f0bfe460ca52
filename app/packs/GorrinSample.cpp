/*
 * Turns a sample's type text into its enum value and builds the sample record from its parts.
 */
#include "app/packs/GorrinSample.h"

#include "host/core/Errors.h"

namespace Gorrin {

// The comparison is case-sensitive, so "Loop" throws.
GorrinSampleType GorrinSampleTypeUtils::GetGorrinSampleTypeForStringType(std::string_view type) {
  if (type == "loop") return GorrinSampleType::Loop;
  if (type == "oneshot") return GorrinSampleType::OneShot;
  throw host::ArgumentError("Unknown type id " + std::string(type));
}

// The strings are taken by value and moved, so a caller's temporaries are not copied.
GorrinSample::GorrinSample(std::string id, std::string name, std::string groupId, GorrinSampleType type, int position,
                           std::string filePath)
    : _id(std::move(id)),
      _name(std::move(name)),
      _groupId(std::move(groupId)),
      _type(type),
      _position(position),
      _filePath(std::move(filePath)) {}

}  // namespace Gorrin
