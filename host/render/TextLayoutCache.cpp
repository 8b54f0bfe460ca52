/*
 * Serves layouts from a list in order of use, with a hash index of iterators into it. Both change
 * together, so each index entry points at a live list entry.
 */
#include "host/render/TextLayoutCache.h"

#include <functional>

namespace host::render {

size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text) ^ (LayoutHash(k.style) * 31);
  return h ^ (std::hash<float>{}(k.width) << 1) ^ (std::hash<float>{}(k.height) << 2);
}

std::shared_ptr<const TextLayout> TextLayoutCache::Get(std::string_view text, const TextStyle& style, float boxWidth,
                                                       float boxHeight) {
  Key key{std::string(text), style, boxWidth, boxHeight};
  if (auto it = _index.find(key); it != _index.end()) {
    // Splicing relinks the entry without moving it, so the iterators in the index stay valid.
    _entries.splice(_entries.begin(), _entries, it->second);
    return it->second->layout;
  }
  // Built before the eviction, so a constructor that throws leaves the cache unchanged.
  auto layout = std::make_shared<const TextLayout>(text, style, boxWidth, boxHeight);
  ++_built;
  if (_entries.size() >= _capacity) {
    // Goes first, since the key lives in the entry that is popped next.
    _index.erase(_entries.back().key);
    _entries.pop_back();
  }
  _entries.push_front({key, layout});
  _index.emplace(std::move(key), _entries.begin());
  return layout;
}

void TextLayoutCache::Clear() {
  _index.clear();
  _entries.clear();
}

}  // namespace host::render
