#pragma once
// A clip animates properties of a node and its descendants over time through keyframes. Tracks address a
// descendant by a path of names from the animated node ("" is the node itself). Events fire when playback
// passes their time. Any thread may build a clip; applying it is main-thread work.
#include "host/render/Color.h"
#include "host/scene/Geometry.h"
#include "host/ui/Ease.h"

#include <string>
#include <vector>

namespace host {
class Node;
}

namespace host::ui {

enum class Property {
  AnchoredX,
  AnchoredY,
  SizeX,
  SizeY,
  ScaleX,
  ScaleY,
  Rotation,
  GroupAlpha,  // the node's CanvasGroup
  ColorR,
  ColorG,
  ColorB,
  ColorA,      // the node's graphic (image or label)
  FillAmount,  // the node's image
  Active,      // above 0.5 the node is active
};

struct Keyframe {
  float time = 0;
  float value = 0;
  Ease ease = Ease::Linear;  // the curve from this key to the next
};

struct Track {
  std::string path;
  Property property;
  std::vector<Keyframe> keys;  // in time order
  float Sample(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

struct Clip {
  std::string name;
  float length = 0;  // seconds; the last key's time when left at 0
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;

  Clip& Key(std::string path, Property property, float time, float value, Ease ease = Ease::Linear);
  Clip& KeyColor(std::string path, float time, render::Color color, Ease ease = Ease::Linear);
  Clip& KeyPosition(std::string path, float time, Vec2 position, Ease ease = Ease::Linear);
  Clip& KeyScale(std::string path, float time, Vec2 scale, Ease ease = Ease::Linear);
  Clip& Event(float time, std::string name);
  float Length() const;
};

// Where a property is and how to set it, on one node.
float ReadProperty(Node& node, Property property);
void WriteProperty(Node& node, Property property, float value);
// The node a track addresses from the animated node, or nullptr.
Node* Resolve(Node& root, const std::string& path);

}  // namespace host::ui
