#pragma once
// Helpers for the traffic and scenery tests: a clean frame driver with a stand-in rider (for
// the rules that only need the rider's position), sounds counted as they start, and props
// built through their section builders on a flat stand-in section.
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <set>

#include "support/scoped_switches.h"
#include "game/ride/controller/ride_view.h"
#include "game/ride/fake_ride.h"
#include "game/ride/road/section_props.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/traffic_props.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "support/frame_driver.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace hazard_test {

// Counts the sound effects that start while it watches (each source once).
class SoundCounter {
 public:
  // Call once per frame.
  void Look() {
    for (platform::Transform* t : Zenn::SFX::container()->children())
      if (auto* s = t->gameObject()->GetComponent<platform::AudioSource>())
        if (seen_.insert(s->aliveToken()).second && s->clip) ++counts_[s->clip.get()];
  }
  int Count(const std::shared_ptr<platform::AudioClip>& clip) const {
    auto it = counts_.find(clip.get());
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  std::set<std::shared_ptr<char>> seen_;  // kept alive, so no address is seen twice
  std::map<const platform::AudioClip*, int> counts_;
};

// A flat section of road (x 0 to 60) to build props on, as a level section does.
inline std::shared_ptr<game::SectionTemplate> FlatSection(const std::string& id = "c1", float length = 60.0f) {
  nlohmann::json j = {{"id", id},
                      {"difficulty", "medium"},
                      {"distance", length},
                      {"template",
                       {{"theme", std::string(1, id[0])},
                        {"path", {{0, 0}, {length / 3, 0}, {2 * length / 3, 0}, {length, 0}}},
                        {"props", nlohmann::json::array()}}}};
  std::string error;
  auto t = game::SectionTemplate::FromJson(j, &error);
  EXPECT_TRUE(t) << error;
  return t;
}

// The frame driver with a stand-in rider at a chosen place.
class TimedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<testing_support::FrameDriver>(1.0f / 60.0f);
    ride = std::make_shared<ride_test::FakeRide>();
    ride->rider = {-100.0f, 1.0f, 0.0f};
    game::RideView::Set(ride);
    platform::Random::InitState(4321u);
    game::RegisterRideProps();
    game::Crush::Reset();
    // Vehicles arrive in the frame after they are asked for, as in a headless ride.
    platform::Addressables::SetDeterministic(true);
  }
  void TearDown() override {
    platform::Addressables::CancelAll();
    platform::Addressables::SetDeterministic(false);
    game::RideView::Set(nullptr);
    driver.reset();
    game::Crush::Reset();
  }

  // A prop built on a flat section placed at the origin; returns the prop's object.
  platform::GameObject* Build(const std::string& type, glm::vec3 at, nlohmann::json fields = nlohmann::json::object()) {
    if (!section_) {
      sectionTemplate_ = FlatSection();
      section_ = sectionTemplate_->Instantiate();
    }
    game::SectionTemplate::Prop p;
    p.type = type;
    p.position = at;
    p.fields = std::move(fields);
    platform::GameObject* g = platform::GameObject::Create(type, &section_->transform());
    g->transform().SetLocalPosition(at);
    EXPECT_TRUE(game::SectionProps::Build(*g, p, *sectionTemplate_, true)) << type;
    return g;
  }

  void Frame() {
    driver->Frame();
    sounds.Look();
  }
  void Seconds(float s) {
    for (int n = static_cast<int>(s * 60.0f + 0.5f); n > 0; --n) Frame();
  }

  std::unique_ptr<testing_support::FrameDriver> driver;
  std::shared_ptr<ride_test::FakeRide> ride;
  SoundCounter sounds;

 private:
  std::shared_ptr<game::SectionTemplate> sectionTemplate_;
  testing_support::ScopedSwitches switches_;  // every sound and buzz on, the game's switches back afterwards
  platform::GameObject* section_ = nullptr;
};

}  // namespace hazard_test
