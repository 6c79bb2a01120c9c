/*
 * Checks list helpers that work on plain vectors: removal that hands back the element, queue and
 * stack forms, shuffling, random picks, retrying reads, unpacking and picks by key. Failure takes
 * two forms, and callers must know which applies. Removing helpers return an empty optional, while
 * helpers that return an element throw std::out_of_range when there is none. The random tests seed
 * the global generator first, so their runs repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "zenn/edge_helpers_lists.h"

using namespace Zenn;

TEST(EdgeHelpersLists, RemoveAtAndGetOutsideTheListLogsAndChangesNothing) {
  std::vector<int> list = {1, 2, 3};
  // One below, one just past the end and one far past it. The capture lives inside the loop, so
  // the count of one line holds for each index separately.
  for (int index : {-1, 3, 100}) {
    platform::LogCapture log;
    EXPECT_EQ(EdgeHelpers::RemoveAtAndGet(list, index), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "Invalid index");
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_EQ(EdgeHelpers::RemoveAtAndGet(list, 1), 2);
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST(EdgeHelpersLists, QueueAndStackForms) {
  std::vector<std::string> q;
  EdgeHelpers::Enqueue(q, std::string("a"));
  EdgeHelpers::AddAndGet(q, std::string("b")) += "!";  // the stored element comes back
  EdgeHelpers::Enqueue(q, std::string("c"));
  // Peek reads the back, the same end Pop takes from, although Enqueue and Dequeue treat the front
  // as the next out. With a, b!, c stored it sees c.
  EXPECT_EQ(EdgeHelpers::Peek(q), "c");
  EXPECT_EQ(EdgeHelpers::Dequeue(q), "a");
  EXPECT_EQ(EdgeHelpers::Pop(q), "c");
  EXPECT_EQ(q, (std::vector<std::string>{"b!"}));
  EXPECT_EQ(EdgeHelpers::RemoveAndGet(q, std::string("x")), std::nullopt);
  EXPECT_EQ(EdgeHelpers::RemoveAndGet(q, std::string("b!")), "b!");

  platform::LogCapture log;
  EXPECT_EQ(EdgeHelpers::Pop(q), std::nullopt);
  EXPECT_EQ(EdgeHelpers::Dequeue(q), std::nullopt);
  // One line from Pop and one from Dequeue, the same message that RemoveAtAndGet logs for a bad
  // index.
  EXPECT_EQ(log.Count("Invalid index"), 2);
  EXPECT_THROW(EdgeHelpers::Peek(q), std::out_of_range);
}

TEST(EdgeHelpersLists, ShuffleIsAPermutationAndLeavesTheInputAlone) {
  platform::Random::InitState(7);
  std::vector<int> input(20);
  for (int i = 0; i < 20; ++i) input[i] = i;
  const std::vector<int> original = input;
  bool anyMoved = false;
  for (int round = 0; round < 5; ++round) {
    std::vector<int> shuffled = EdgeHelpers::Shuffle(input);
    EXPECT_EQ(input, original);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
    // One shuffle may by chance return the original order, so a single moved round out of five is
    // enough.
    anyMoved |= shuffled != original;
  }
  EXPECT_TRUE(anyMoved);
  EXPECT_TRUE(EdgeHelpers::Shuffle(std::vector<int>{}).empty());
}

TEST(EdgeHelpersLists, RandomCoversEveryElementAndRepeatsWithTheSeed) {
  std::vector<char> list = {'a', 'b', 'c'};
  platform::Random::InitState(3);
  std::string first;
  // With 60 draws from three letters, missing one is vanishingly unlikely, and the fixed seed
  // makes the outcome the same on each run.
  for (int i = 0; i < 60; ++i) first += EdgeHelpers::Random(list);
  for (char c : list) EXPECT_NE(first.find(c), std::string::npos);
  platform::Random::InitState(3);
  std::string second;
  for (int i = 0; i < 60; ++i) second += EdgeHelpers::Random(list);
  EXPECT_EQ(first, second);
  EXPECT_THROW(EdgeHelpers::Random(std::vector<int>{}), std::out_of_range);
}

TEST(EdgeHelpersLists, TryGetCallsTheFailActionThenReadsAgain) {
  std::vector<int> list = {5};
  int calls = 0;
  // Index 2 is outside the one-element list. The action grows it to 5, 9, 9, and the second read
  // returns 9.
  EXPECT_EQ(EdgeHelpers::TryGet(list, 2, [&] { ++calls, list.resize(3, 9); }), 9);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EdgeHelpers::TryGet(list, 0, [&] { ++calls; }), 5);
  EXPECT_EQ(calls, 1);
  // The action repairs nothing, so the second read throws instead of calling it again.
  EXPECT_THROW(EdgeHelpers::TryGet(list, 7, [] {}), std::out_of_range);
}

TEST(EdgeHelpersLists, ExtractAndKeyedPicks) {
  std::vector<std::string> parts = {"Margherita", "12", "hot"};
  std::string name, price;
  // Two outputs for three parts: the spare "hot" is ignored. The opposite case below, four outputs
  // for three parts, throws.
  EdgeHelpers::Extract(parts, name, price);
  EXPECT_EQ(name, "Margherita");
  EXPECT_EQ(price, "12");
  std::string a, b, c, d;
  EXPECT_THROW(EdgeHelpers::Extract(parts, a, b, c, d), std::out_of_range);

  struct P {
    std::string n;
    int k;
  };
  std::vector<P> ps = {{"x", 3}, {"y", 1}, {"z", 3}, {"w", 1}};
  EXPECT_EQ(EdgeHelpers::MinBy(ps, [](const P& p) { return p.k; }).n, "y");  // earliest of the ties
  // x and z tie at 3, and the earlier one wins here as well.
  EXPECT_EQ(EdgeHelpers::MaxBy(ps, [](const P& p) { return p.k; }).n, "x");
  EXPECT_TRUE(EdgeHelpers::ValuesEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
  EXPECT_FALSE(EdgeHelpers::ValuesEqual(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
  EXPECT_FALSE(EdgeHelpers::ValuesEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
}
