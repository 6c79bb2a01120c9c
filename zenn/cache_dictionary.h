#pragma once
// A dictionary with get-or-add.
#include <unordered_map>

namespace Zenn {

template <typename K, typename V, typename Map = std::unordered_map<K, V>>
class CacheDictionary : public Map {
 public:
  using Map::Map;

  // The value stored under key, storing `value` first if the key is absent (the given
  // value is ignored when the key is present).
  V& Get(const K& key, const V& value) { return this->try_emplace(key, value).first->second; }
};

}  // namespace Zenn
