/*
 * Checks weighted picking, both statistically and at exact values of r. The expected results
 * follow from a walk through the entries in their given order that adds up weight / total and
 * stops at the first sum that is at least r, or returns the last entry if none is. Tests that roll
 * from the shared random generator seed it first, so their results repeat. Tests of ties pass r in
 * directly and need no generator.
 */
#include "zenn/drop_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "platform/core/random.h"

namespace {
using Zenn::DropTable;

// Counts picks over many rolls from the shared generator.
template <typename T>
std::map<T, int> Tally(const DropTable<T>& table, int rolls) {
  std::map<T, int> out;
  for (int i = 0; i < rolls; ++i) ++out[table.Roll()];
  return out;
}

TEST(DropTable, PicksInProportionToTheWeights) {
  platform::Random::InitState(7);
  struct Case {
    const char* what;
    std::vector<std::pair<char, float>> entries;
    std::map<char, double> share;
  };
  // With a negative last weight the total is 6: A ends at 2.5 / 6 and B at 6.25 / 6, past 1, so B
  // takes the remaining 3.5 / 6 and C is never reached. A total of zero makes A's step 1 / 0,
  // infinity, which stops the walk at once, while 0 / 0 is NaN and lets it run to the last entry.
  const std::vector<Case> cases = {
      {"one entry, any weight", {{'A', 0.2f}}, {{'A', 1.0}}},
      {"1 and 3", {{'A', 1}, {'B', 3}}, {{'A', 0.25}, {'B', 0.75}}},
      {"car weights", {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 5}},
       {{'a', 1 / 11.0}, {'b', 2 / 11.0}, {'c', 3 / 11.0}, {'d', 5 / 11.0}}},
      {"a zero in the middle", {{'A', 2}, {'Z', 0}, {'B', 2}}, {{'A', 0.5}, {'B', 0.5}}},
      {"negative last", {{'A', 2.5f}, {'B', 3.75f}, {'C', -0.25f}}, {{'A', 2.5 / 6}, {'B', 3.5 / 6}}},
      {"total zero", {{'A', 1}, {'B', -1}}, {{'A', 1.0}}},
      {"all zero", {{'A', 0}, {'B', 0}, {'C', 0}}, {{'C', 1.0}}},
  };
  const int rolls = 40000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DropTable<char> table(c.entries);
    auto got = Tally(table, rolls);
    // This loop catches items that should never be picked; the next one catches wrong shares, and
    // got[item] is 0 for an item that never came up.
    for (auto& [item, n] : got)
      EXPECT_TRUE(c.share.count(item)) << "picked " << item << " " << n << " times";
    // At a share of 0.5 the standard deviation over 40000 rolls is 0.0025, so 0.01 allows four of
    // them.
    for (auto& [item, share] : c.share) EXPECT_NEAR(got[item] / double(rolls), share, 0.01) << item;
  }
}

// n entries of weight 1 named "1".."n", then `last`.
std::vector<std::pair<std::string, float>> Ones(int n, std::pair<std::string, float> last) {
  std::vector<std::pair<std::string, float>> out;
  for (int i = 1; i <= n; ++i) out.push_back({std::to_string(i), 1.0f});
  out.push_back(last);
  return out;
}

TEST(DropTable, TieBreaksAtTheEndsOfTheRange) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> entries;
    float r;
    std::string expected;
  };
  const float justBelowOne = std::nextafter(1.0f, 0.0f);
  const std::vector<Case> cases = {
      {"r 0 takes a leading zero weight", {{"zero", 0}, {"zero2", 0}, {"a", 1}}, 0.0f, "zero"},
      {"r 0 with a positive first entry", {{"a", 1}, {"b", 1}}, 0.0f, "a"},
      {"r on a boundary goes to the earlier entry", {{"a", 1}, {"b", 1}}, 0.5f, "a"},
      {"r 1 takes the last positive entry", {{"a", 1}, {"b", 1}, {"z", 0}}, 1.0f, "b"},
      // Twelve steps of 1/12 in float add up to a hair below 1, so the walk runs out and the
      // last entry comes back although its weight is 0.
      {"rounding short of 1 returns the last entry", Ones(12, {"z", 0}), 1.0f, "z"},
      {"just below 1", {{"a", 1}, {"b", 1}}, justBelowOne, "b"},
      {"negative entry passes 1 early", {{"a", 2.5f}, {"b", 3.75f}, {"c", -0.25f}}, 1.0f, "b"},
      {"plus infinity first", {{"a", 1}, {"b", -1}}, 1.0f, "a"},
      {"all zero: NaN never matches", {{"a", 0}, {"b", 0}}, 0.0f, "b"},
  };
  for (const auto& c : cases) {
    DropTable<std::string> table(c.entries);
    // Passing r reaches exact boundaries that random rolls would hardly ever hit.
    EXPECT_EQ(table.Roll(c.r), c.expected) << c.what;
  }
}

TEST(DropTable, RoundingCaseReallyFallsShortOfOne) {
  // Guards the case above: if float sums changed, that case would test nothing.
  float acc = 0;
  for (int i = 0; i < 12; ++i) acc += 1.0f / 12.0f;
  EXPECT_LT(acc, 1.0f);
}

TEST(DropTable, EntriesStayAsGivenAndRollsAreIndependent) {
  platform::Random::InitState(11);
  DropTable<int> table{{3, 1.0f}, {1, 1.0f}, {2, 1.0f}};
  bool repeated = false;
  int last = table.Roll();
  for (int i = 0; i < 100; ++i) {
    int now = table.Roll();
    // With three equal weights, 100 rolls without two equal neighbours are practically impossible
    // unless a pick affects the next.
    repeated = repeated || now == last;
    last = now;
  }
  EXPECT_TRUE(repeated);
  ASSERT_EQ(table.items().size(), 3u);
  EXPECT_EQ(table.items()[0].first, 3);
  EXPECT_EQ(table.items()[2].first, 2);
}

TEST(DropTable, EmptyTableThrows) {
  // An empty table can be built; it is rolling that throws, in both forms.
  DropTable<int> table(std::vector<DropTable<int>::Entry>{});
  EXPECT_THROW(table.Roll(), std::out_of_range);
  EXPECT_THROW(table.Roll(0.5f), std::out_of_range);
}

TEST(DropTable, SeededRollsRepeat) {
  DropTable<int> table{{1, 1}, {2, 2}, {3, 3}};
  auto run = [&] {
    // Seeding inside the lambda starts both runs from the same generator state.
    platform::Random::InitState(99);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(table.Roll());
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
