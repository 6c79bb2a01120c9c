#pragma once
// The oven, in both kitchens. In the scene "Oven" (a VIP pizza) a marker swings across a bar
// of red, orange and green zones and the player taps to stop it: the zone adds to the pizza
// score and a stop in red burns the pizza. In "OvenQuick" the oven stands still until the
// player starts it; it wobbles while the prize wheel spins. Either way the oven picture
// breathes while baking and settles once done. How good the oven is (its picture and its
// zones) depends on how many oven upgrades the player has bought.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/ui/image.h"

namespace game {

class Oven : public platform::Component {
 public:
  enum class Type : int32_t { antique = 0, electric = 1, brick = 2, conveyor = 3, stone = 4 };
  enum class State : int32_t { cooking = 0, finished = 1, quickOven = 2 };
  // The zone a stop lands in, innermost first.
  enum class Zone : int32_t { green = 0, orange = 1, red = 2 };

  // One oven: its picture and its zone widths as fractions of the red bar's width.
  struct OvenLayout {
    Type type = Type::antique;
    std::shared_ptr<platform::Mesh> sprite;
    float orange = 0.3f;
    float green = 0.08f;
  };

  static platform::Ref<Oven> instance;

  std::vector<OvenLayout> ovenLayouts;  // one per type
  OvenLayout ovenLayout;                // the one in use
  std::shared_ptr<platform::AudioClip> landOnGreen, landOnOrange;
  float speed = 3.2f;  // radians per second of the marker's swing
  float i = 0.0f;      // marker position, -1 to 1
  platform::Ref<platform::Image> red, orange, green, marker;
  platform::Ref<platform::GameObject> oven;  // the oven picture
  State state = State::cooking;
  float strength = 0.0f;  // wobble amplitude, 0 to 1
  // The pizza in the oven bakes, and shows how the stop went.
  std::function<void(Zone)> onStopped;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The zone of a marker position: inside green when |i| is below green, and so on out; a
  // marker exactly on an edge counts as the zone outside it.
  static Zone ZoneOf(float i, const OvenLayout& layout);
  // What a stop adds to the pizza score: c = 0.5 - 0.1 per ingredient, all of it in green,
  // half in orange, a quarter in red.
  static float ScoreFor(Zone zone, int ingredientCount);
  // The layout of the oven the profile has bought (the first of its type); the nearest one
  // when the count is out of range, and a default when there are none.
  static OvenLayout LayoutFor(const std::vector<OvenLayout>& layouts, int ovenItemsPurchased);
  // The wobble of the oven picture at time t for a strength.
  static void Wobble(platform::Transform& picture, float strength, float t);

 private:
  void Stop();
};

const char* ZoneName(Oven::Zone zone);

}  // namespace game
