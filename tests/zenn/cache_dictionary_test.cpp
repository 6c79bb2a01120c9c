#include <gtest/gtest.h>

#include <map>
#include <string>

#include "zenn/cache_dictionary.h"

TEST(CacheDictionary, GetKeepsTheFirstValue) {
  Zenn::CacheDictionary<std::string, int> d;
  EXPECT_EQ(d.Get("a", 1), 1);
  EXPECT_EQ(d.Get("a", 2), 1);
  d.Get("a", 3) += 10;  // the stored value comes back, not a copy
  EXPECT_EQ(d.at("a"), 11);
  EXPECT_EQ(d.size(), 1u);

  // Keys without a hash work with an ordered map underneath.
  struct Key {
    int n;
    bool operator<(const Key& o) const { return n < o.n; }
  };
  Zenn::CacheDictionary<Key, std::string, std::map<Key, std::string>> ordered;
  EXPECT_EQ(ordered.Get({1}, "one"), "one");
  EXPECT_EQ(ordered.Get({1}, "uno"), "one");
}
