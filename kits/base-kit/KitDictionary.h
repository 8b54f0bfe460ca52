/*
 * Keeps key-value pairs in a plain vector that can be searched directly or copied into a std::map,
 * the two differing in how they treat duplicate keys.
 */
#pragma once
// Key-value lists meant to be filled by hand in an editor; lookups are exact and case-sensitive.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace QUV::Kit::BaseKit {

template <class K, class V>
struct KitEnumDictionaryItem {
  K Key{};
  V Value{};
};

template <class K, class V>
struct KitEnumDictionary {
  std::vector<KitEnumDictionaryItem<K, V>> List;

  // Scans from the front, so the first of several equal keys wins. The reference points into List
  // and may dangle once List changes.
  const V& GetItem(const K& key) const {
    for (const auto& item : List)
      if (item.Key == key) return item.Value;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }
  // Stricter than GetItem: with keys a, b, a the third emplace reports false and the method
  // throws.
  std::map<K, V> GetDictionary() const {
    std::map<K, V> out;
    for (const auto& item : List)
      if (!out.emplace(item.Key, item.Value).second)
        throw std::invalid_argument("An item with the same key has already been added.");
    return out;
  }
};

template <class T>
using KitDictionaryItem = KitEnumDictionaryItem<std::string, T>;
template <class T>
using KitDictionary = KitEnumDictionary<std::string, T>;

}  // namespace QUV::Kit::BaseKit
