/*
 * Checks the helpers that switch on one object out of a list and the helpers that look up an
 * object's direct children. Both tests construct a FrameDriver before creating objects and read
 * the results back from the objects themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/edge_helpers_hierarchy.h"

using namespace Zenn;

TEST(EdgeHelpersHierarchy, ShowAndHideOthersLeavesOnlyTheChosenOne) {
  testing_support::FrameDriver driver;
  std::vector<platform::GameObject*> tabs = {platform::GameObject::Create("a"), platform::GameObject::Create("b"),
                                             platform::GameObject::Create("c")};
  EdgeHelpers::ShowAndHideOthers(tabs, 1);
  EXPECT_FALSE(tabs[0]->activeSelf());
  EXPECT_TRUE(tabs[1]->activeSelf());
  EXPECT_FALSE(tabs[2]->activeSelf());

  platform::LogCapture log;
  // Index 3 is one past the end, so nothing matches: tabs[1], left active by the call before, goes
  // off too, and a single Error line is logged.
  EdgeHelpers::ShowAndHideOthers(tabs, 3);
  for (auto* t : tabs) EXPECT_FALSE(t->activeSelf());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);

  // A gone object in the list is skipped, not a crash.
  tabs.push_back(nullptr);
  EdgeHelpers::ShowAndHideOthers(tabs, 0);
  EXPECT_TRUE(tabs[0]->activeSelf());
}

TEST(EdgeHelpersHierarchy, ChildrenByIndexAndName) {
  testing_support::FrameDriver driver;
  auto* root = platform::GameObject::Create("root");
  auto* first = platform::GameObject::Create("Label", &root->transform());
  auto* second = platform::GameObject::Create("Icon", &root->transform());
  auto* twin = platform::GameObject::Create("Label", &root->transform());
  platform::GameObject::Create("Deep", &second->transform());

  EXPECT_EQ(EdgeHelpers::GetChildren(*root), (std::vector<platform::GameObject*>{first, second, twin}));
  EXPECT_EQ(EdgeHelpers::GetChildren(root->transform()).size(), 3u);
  EXPECT_EQ(EdgeHelpers::GetChild(*root, 1), second);
  // Three direct children give indices 0 to 2, so 3 yields null rather than a throw.
  EXPECT_EQ(EdgeHelpers::GetChild(*root, 3), nullptr);
  // Two children are called Label; the earlier in child order wins.
  EXPECT_EQ(EdgeHelpers::GetChild(*root, "Label"), first);
  EXPECT_EQ(EdgeHelpers::GetChild(*root, "Deep"), nullptr);  // direct children only
}
