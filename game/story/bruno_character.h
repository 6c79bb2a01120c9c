#pragma once
// Bruno himself: the shared humanoid dressed as the pizzeria's owner (white chef's jacket, red
// apron and neckerchief, a round belly, bushy brows, a big moustache, a tall chef's hat), who
// acts out the mood of each line while his voice plays: neutral lines with one hand
// explaining, happy ones with both arms thrown open, a scoff with his hands on his hips and
// his head turned away, and a mutter with a hand at his cheek and his eyes down.
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "game/ride/people/humanoid.h"
#include "game/story/story_voice.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class BrunoCharacter : public platform::Component {
 public:
  // Builds Bruno under `parent`, facing along -z (towards a camera looking along +z), soles
  // at the parent's origin, about 1.5 units tall at scale 1.
  static BrunoCharacter* Build(platform::Transform* parent);

  // Takes up the mood's pose and talks for `seconds`.
  void Act(StoryMood mood, float seconds);
  StoryMood mood() const { return mood_; }
  bool talking() const { return talkLeft_ > 0.0f; }

  // Bone offsets (Euler degrees on the rest pose) of a mood at time t, talking or not.
  using Pose = std::map<std::string, glm::vec3>;
  static Pose PoseFor(StoryMood mood, float t, bool talking);

  void Update() override;

  Humanoid::Bones bones;
  platform::Ref<platform::GameObject> mouth, browLeft, browRight;

 private:
  void Apply(float dt);

  StoryMood mood_ = StoryMood::neutral;
  float talkLeft_ = 0.0f;
  float time_ = 0.0f;
  Pose current_;
  std::map<std::string, glm::quat> rest_;
};

}  // namespace game
