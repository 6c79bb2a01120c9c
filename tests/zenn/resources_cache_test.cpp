/*
 * Checks that the resource cache asks a loader once per path, remembers a null answer like a found
 * asset, and builds objects from cached templates. A counting loader adds to a shared map whenever
 * it is asked, which tells a cached answer from a fresh load. Cache and counters outlive a single
 * test, so tests that count lookups make new names from a run counter. Captured logs show that
 * failures are reported by name.
 */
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

// Reading a path that was never asked for inserts it with a count of 0, so a comparison works
// without a separate check for presence.
std::map<std::string, int>& Lookups() {
  static std::map<std::string, int> lookups;
  return lookups;
}

// The count goes up before the path is judged, so failed lookups are counted too. Paths that begin
// with "missing/" give null, which stands for an asset that does not exist.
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
  // The cache lives for the whole process, so each run of this test uses fresh paths.
  static int run = 0;
  std::string suffix = std::to_string(++run);
  std::string found = "ui/receipt" + suffix + ".png", missing = "missing/thing" + suffix;
  auto a = ResourcesCache::Load<CountedAsset>(found);
  auto b = ResourcesCache::Load<CountedAsset>(found);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->path, found);
  EXPECT_EQ(Lookups()[found], 1);

  EXPECT_EQ(ResourcesCache::Load<CountedAsset>(missing), nullptr);
  EXPECT_EQ(ResourcesCache::Load<CountedAsset>(missing), nullptr);
  EXPECT_EQ(Lookups()[missing], 1);
  // The null result is stored as an entry of its own, which is what spares the second lookup.
  EXPECT_EQ(ResourcesCache::Entries<CountedAsset>().count(missing), 1u);

  // Kinds do not share dictionaries: the same path as a texture is its own entry.
  EXPECT_EQ(ResourcesCache::textures().count(found), 0u);
}

TEST(ResourcesCache, InstantiatesTemplatesAtTheRootOrUnderAParent) {
  testing_support::FrameDriver driver;
  // The cached template outlives this test, so what its build touches must too.
  static int builds = 0;
  // Reset because the static keeps its value when the test is repeated in one process.
  builds = 0;
  platform::Prefab::Register("HelperTestBadge", [] {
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
  // With false the template's (1, 2, 0) is read as an offset from the holder at (10, 0, 0). With
  // true, below, the same numbers stay a world position, so the local one becomes (-9, 2, 0).
  auto* local = ResourcesCache::Instantiate("HelperTestBadge", &holder->transform(), false);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &holder->transform());
  EXPECT_EQ(local->transform().position(), glm::vec3(11, 2, 0));  // local placement kept
  auto* world = ResourcesCache::Instantiate("HelperTestBadge", &holder->transform(), true);
  EXPECT_EQ(world->transform().position(), glm::vec3(1, 2, 0));  // world placement kept
  // One build for each of the three calls but a single cache entry: the template is cached, not
  // the object it makes.
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(ResourcesCache::gameObjects().count("HelperTestBadge"), 1u);

  platform::LogCapture log;
  EXPECT_EQ(ResourcesCache::Instantiate("NoSuchTemplateAnywhere"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchTemplateAnywhere"));
}

TEST(ResourcesCache, AKindWithoutALoaderIsNotCachedAsMissing) {
  // A type local to this test, so no other test can have registered a loader for it.
  struct NeverRegistered {};
  platform::LogCapture log;
  EXPECT_EQ(ResourcesCache::Load<NeverRegistered>("a/b"), nullptr);
  EXPECT_TRUE(log.Contains("a/b"));
  // A kind without a loader says nothing about the path. A stored null would go on hiding the
  // asset after a loader was registered.
  EXPECT_EQ(ResourcesCache::Entries<NeverRegistered>().count("a/b"), 0u);
}

TEST(ResourcesCache, SoundsComeFromTheirRecipesOnce) {
  auto click = ResourcesCache::LoadAudioClip("Click");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->samples(), 0);
  EXPECT_EQ(ResourcesCache::LoadAudioClip("Click"), click);
  static int run = 0;  // the cache outlives a test run
  std::string missing = "NoSuchSound" + std::to_string(++run);
  platform::LogCapture log;
  EXPECT_EQ(ResourcesCache::LoadAudioClip(missing), nullptr);
  EXPECT_EQ(ResourcesCache::LoadAudioClip(missing), nullptr);
  EXPECT_EQ(log.Count(missing), 1);  // looked up (and complained about) once
}
