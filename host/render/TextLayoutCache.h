#pragma once
// Keeps the layouts labels were drawn with, so that painting the same label frame after frame shapes nothing.
// The least recently used layouts go first once the cache is full. Main thread.
//
// The colour plays no part: a layout from here is drawn with Painter::DrawText(layout, origin, color).
#include "host/render/TextLayout.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host::render {

class TextLayoutCache {
 public:
  explicit TextLayoutCache(size_t capacity = 1024) : _capacity(capacity > 0 ? capacity : 1) {}

  std::shared_ptr<const TextLayout> Get(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);
  size_t Size() const { return _entries.size(); }
  size_t Built() const { return _built; }  // layouts made since the cache was, for tests and the debug console
  void Clear();

 private:
  struct Key {
    std::string text;
    TextStyle style;
    float width, height;
    bool operator==(const Key& o) const {
      return width == o.width && height == o.height && text == o.text && SameLayout(style, o.style);
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const TextLayout> layout;
  };
  size_t _capacity;
  size_t _built = 0;
  std::list<Entry> _entries;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};

}  // namespace host::render
