#include <gtest/gtest.h>

#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/resources_cache.h"

using Zenn::ResourcesCache;

namespace {
struct CountedAsset {
  std::string path;
};

std::map<std::string, int>& Lookups() {
  static std::map<std::string, int> lookups;
  return lookups;
}

void RegisterCountingLoader() {
  platform::Resources::RegisterLoader<CountedAsset>([](const std::string& path) -> std::shared_ptr<CountedAsset> {
    ++Lookups()[path];
    if (path.rfind("missing/", 0) == 0) return nullptr;
    return std::make_shared<CountedAsset>(CountedAsset{path});
  });
}
}  // namespace

TEST(ResourcesCache, LoadsEachPathOnceIncludingMissingOnes) {
  RegisterCountingLoader();
  Lookups().clear();
  auto a = ResourcesCache::Load<CountedAsset>("ui/receipt.png");
  auto b = ResourcesCache::Load<CountedAsset>("ui/receipt.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->path, "ui/receipt.png");
  EXPECT_EQ(Lookups()["ui/receipt.png"], 1);

  EXPECT_EQ(ResourcesCache::Load<CountedAsset>("missing/thing"), nullptr);
  EXPECT_EQ(ResourcesCache::Load<CountedAsset>("missing/thing"), nullptr);
  EXPECT_EQ(Lookups()["missing/thing"], 1);
  EXPECT_EQ(ResourcesCache::Entries<CountedAsset>().count("missing/thing"), 1u);

  // Kinds do not share dictionaries: the same path as a texture is its own entry.
  EXPECT_EQ(ResourcesCache::textures().count("ui/receipt.png"), 0u);
}

TEST(ResourcesCache, InstantiatesTemplatesAtTheRootOrUnderAParent) {
  testing_support::FrameDriver driver;
  int builds = 0;
  platform::Prefab::Register("HelperTestBadge", [&builds] {
    ++builds;
    auto* g = platform::GameObject::Create("HelperTestBadge");
    g->transform().SetLocalPosition({1, 2, 0});
    return g;
  });
  auto* root = ResourcesCache::Instantiate("HelperTestBadge");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform().parent(), nullptr);

  auto* holder = platform::GameObject::Create("holder");
  holder->transform().SetPosition({10, 0, 0});
  auto* local = ResourcesCache::Instantiate("HelperTestBadge", &holder->transform(), false);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &holder->transform());
  EXPECT_EQ(local->transform().position(), glm::vec3(11, 2, 0));  // local placement kept
  auto* world = ResourcesCache::Instantiate("HelperTestBadge", &holder->transform(), true);
  EXPECT_EQ(world->transform().position(), glm::vec3(1, 2, 0));  // world placement kept
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(ResourcesCache::gameObjects().count("HelperTestBadge"), 1u);

  platform::LogCapture log;
  EXPECT_EQ(ResourcesCache::Instantiate("NoSuchTemplateAnywhere"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchTemplateAnywhere"));
}
