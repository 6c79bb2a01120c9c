#pragma once
// Customer portraits for the order board. An Avatar is a small rig (object template
// "Avatar"): its first child carries an orthographic camera, and the first child of its
// second child is the posed customer. Load puts a customer into the rig in one of the poses,
// lets the camera draw it once into a render target shown on a raw image, and on the next
// frame copies the picture into a plain texture that the image keeps and takes the whole rig
// down again, so a portrait costs no camera after its first frame.
//
// The picture is drawn at twice its size and halved when it is copied (2x2 supersampling),
// with a clear background, so the card's frame colour shows around the customer.
//
// Poses are content (tuning/avatar_poses.json): bone rotations and a camera placement each,
// made with the pose tool (tools/pose_avatar) by looking at them. Our customers differ in
// height and build, so a bone entry gives a position only where the pose moves a joint; the
// others keep the customer's own joint positions. Each customer is lifted or lowered in the
// rig so that its head sits at the same height, and one camera placement frames everyone.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
class GameObject;
class Prefab;
class RawImage;
class RenderTexture;
class Texture;
class Transform;
}  // namespace platform

namespace game {

class Avatar : public platform::Component {
 public:
  struct Bone {
    std::string bone;  // the bone object's name
    std::optional<glm::vec3> localPosition;  // unset: the customer's own joint position
    glm::vec3 localEulerAngles{0.0f};
  };

  struct Pose {
    int id = 0;
    std::vector<Bone> bones;
    glm::vec3 cameraPosition{0.0f, kHeadHeight, 2.0f};
    glm::vec3 cameraEulerAngles{0.0f, 180.0f, 0.0f};
    float cameraOrthographicSize = 0.4f;

    // Authoring: applies pose 0 and then this pose on the first avatar in the scene.
    void Load() const;
  };

  static constexpr int kSize = 256;           // the portrait's pixels
  static constexpr int kSupersample = 2;      // drawn at kSize * kSupersample, then halved
  static constexpr float kHeadHeight = 1.25f; // where every customer's head sits in the rig
  static constexpr int kPoseCount = 9;
  static constexpr const char* kTemplate = "Avatar";
  static constexpr const char* kPosesPath = "tuning/avatar_poses.json";

  platform::Ref<platform::RawImage> targetImage;
  std::vector<Pose> poses;
  // The pose tool keeps the rig (and its render target) to look at and adjust it.
  bool keepRig = false;
  // Called with the picture once it has been copied (the board keeps it for later boards).
  std::function<void(const std::shared_ptr<platform::Texture>&)> onBaked;

  void Awake() override;
  void Update() override;

  // Puts `character` into the rig in pose poseId (out of range: pose 0) and draws it into
  // targetImage; the picture is kept by the image from the next frame on.
  void Load(const std::shared_ptr<platform::Prefab>& character, int poseId, platform::RawImage* target);
  // Load with pose 0 and the current targetImage.
  void LoadCharacter(const std::shared_ptr<platform::Prefab>& character);
  // Applies pose `id` to the current character and places the camera.
  void LoadPose(int id);
  // Authoring: the current bones and camera as a new pose (id = the number of poses so far).
  // Bones within a squared distance of 0.01 of pose 0 (position and angles alike) are left
  // out; with no poses yet every bone is recorded.
  Pose CreatePose() const;

  platform::Camera* cam() const;
  platform::Transform* rootBone() const;
  platform::GameObject* character() const { return character_.get(); }
  const std::shared_ptr<platform::RenderTexture>& renderTexture() const { return target_; }
  // True once the picture has been copied into targetImage.
  bool baked() const { return baked_; }
  // Copies the render target into a plain texture now (normally done a frame after Load).
  std::shared_ptr<platform::Texture> Bake();

  // A new rig from the template, at `position` (nullptr if the template is missing).
  static Avatar* Create(const glm::vec3& position);
  // Registers the template "Avatar" (idempotent).
  static void RegisterTemplate();
  // The poses of the content file, read once; problems are logged and a standing pose fills
  // in, so a portrait is never missing.
  static const std::vector<Pose>& DefaultPoses();
  static void ReloadPoses();
  static std::vector<Pose> ReadPoses(const nlohmann::json& j, std::vector<std::string>* problems);
  static nlohmann::ordered_json WritePoses(const std::vector<Pose>& poses);

 private:
  struct RestBone {
    platform::Ref<platform::GameObject> object;
    std::string name;
    glm::vec3 localPosition, localEulerAngles;
  };
  void FindBones();
  void ApplyPose(const Pose& pose);

  platform::Ref<platform::GameObject> character_;
  std::vector<RestBone> foundBones_;
  std::shared_ptr<platform::RenderTexture> target_;
  int64_t loadFrame_ = -1;
  int64_t renderedAtLoad_ = -1;
  bool baked_ = false;
};

}  // namespace game
