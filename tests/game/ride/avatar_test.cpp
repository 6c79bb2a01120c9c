// The portrait rig: poses applied by bone name and kept apart from each other, recording a
// pose by looking, the poses' content file, every customer framed alike, and the picture kept
// after one frame with the rig gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "game/ride/tuning_reader.h"
#include "platform/assets/prefab.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/raw_image.h"
#include "support/frame_driver.h"

using game::Avatar;

namespace {

class AvatarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Characters::RegisterTemplates();
    // ReloadPoses is static, so what it loads is not tied to one avatar. Reloading before and
    // after each test keeps one test's poses out of the next.
    Avatar::ReloadPoses();
  }
  void TearDown() override { Avatar::ReloadPoses(); }

  // A rig with customer `id` in it, kept so that it can be looked at.
  Avatar* Rig(int id, int pose = 0) {
    // Each customer's rig gets its own spot, 100 units apart along x and far below the origin:
    // customer 4 stands at x = 500. Rigs alive at the same time therefore do not overlap.
    Avatar* a = Avatar::Create({100.0f * static_cast<float>(id + 1), -500.0f, 0.0f});
    EXPECT_TRUE(a);
    // This has to be set before frames run, because a rig without it is destroyed once its picture
    // has been kept, and the pointer returned here would then dangle.
    a->keepRig = true;
    a->Load(platform::Prefab::Find(std::to_string(id)), pose, nullptr);
    return a;
  }
  static platform::Transform* Bone(Avatar* a, const std::string& name) {
    // A std::function is used because the search calls itself, which a plain lambda cannot do by
    // name. It goes depth first and returns the first match, or null when no bone has that name.
    std::function<platform::Transform*(platform::Transform*)> find = [&](platform::Transform* t) -> platform::Transform* {
      if (t->gameObject()->name == name) return t;
      for (auto* c : t->children())
        if (auto* f = find(c)) return f;
      return nullptr;
    };
    return find(a->rootBone());
  }

  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(AvatarTest, PosesTurnBonesByNameAndLeaveNoTracesOnTheNext) {
  Avatar* a = Rig(4);
  platform::Transform* arm = Bone(a, "UpperArm.R");
  platform::Transform* head = Bone(a, "Head");
  ASSERT_TRUE(arm && head);
  const glm::vec3 armAt = arm->localPosition(), headAt = head->localPosition();
  Avatar::Pose wave;
  // The position is optional and the angles are not. The arm gives no position and so keeps its
  // joint, while the head is moved as well as turned.
  wave.bones = {{"UpperArm.R", std::nullopt, {100, 0, 0}}, {"Head", glm::vec3(0, 0.1f, 0), {8, 0, 0}}};
  wave.cameraPosition = {0.3f, 1.5f, 2.0f};
  wave.cameraEulerAngles = {5, 186, 0};
  wave.cameraOrthographicSize = 0.46f;
  Avatar::Pose still;
  // LoadPose picks from this list by index. The empty pose at 0 names no bones, so going back to
  // it shows that bones moved by pose 1 are put back to rest and not just left alone.
  a->poses = {still, wave};
  a->LoadPose(1);
  // A quaternion and its negative are the same rotation, so the size of the dot product is
  // compared: 1 means equal, whatever the sign.
  EXPECT_NEAR(std::fabs(glm::dot(arm->localRotation(), platform::Transform::Euler({100, 0, 0}))), 1.0f, 1e-5f);
  EXPECT_EQ(arm->localPosition(), armAt) << "a bone without a position keeps the customer's own joint";
  EXPECT_NEAR(head->localPosition().y, 0.1f, 1e-5f);
  EXPECT_NEAR(a->cam()->orthographicSize, 0.46f, 1e-6f);
  EXPECT_NEAR(a->cam()->transform().localPosition().x, 0.3f, 1e-5f);
  a->LoadPose(0);
  EXPECT_NEAR(std::fabs(arm->localRotation().w), 1.0f, 1e-5f);
  EXPECT_EQ(head->localPosition(), headAt);
  // A pose that does not exist stands in pose 0.
  a->LoadPose(1);
  // Pose 1 is loaded first so that the index past the end has a raised arm to undo.
  a->LoadPose(42);
  EXPECT_NEAR(std::fabs(arm->localRotation().w), 1.0f, 1e-5f);
}

TEST_F(AvatarTest, RecordingAPoseKeepsOnlyWhatDiffersFromPoseZero) {
  Avatar* a = Rig(7);
  // CreatePose records against pose 0 of this list. Emptied, it leaves nothing to compare with, so
  // the first recording is a full one, and that then becomes the base for the next two.
  a->poses = {};
  Avatar::Pose first = a->CreatePose();
  EXPECT_EQ(first.id, 0);
  EXPECT_GT(first.bones.size(), 15u) << "with no poses yet every bone is recorded";
  a->poses = {first};

  Avatar::Pose same = a->CreatePose();
  EXPECT_EQ(same.id, 1);
  EXPECT_TRUE(same.bones.empty()) << "nothing was moved";

  // The bone and the camera are changed directly, as someone posing the rig by hand would do. The
  // recording has to find the one bone that moved by looking at the rig.
  Bone(a, "LowerArm.L")->SetLocalEulerAngles({0, 0, 45});
  a->cam()->orthographicSize = 0.5f;
  Avatar::Pose bent = a->CreatePose();
  ASSERT_EQ(bent.bones.size(), 1u);
  EXPECT_EQ(bent.bones[0].bone, "LowerArm.L");
  EXPECT_NEAR(bent.bones[0].localEulerAngles.z, 45.0f, 0.01f);
  EXPECT_FALSE(bent.bones[0].localPosition) << "turning a bone does not move its joint";
  EXPECT_FLOAT_EQ(bent.cameraOrthographicSize, 0.5f);

  // What was recorded comes back the same through the content file's form.
  std::vector<std::string> problems;
  auto back = Avatar::ReadPoses(Avatar::WritePoses({first, bent}), &problems);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(back.size(), 2u);
  ASSERT_EQ(back[1].bones.size(), 1u);
  EXPECT_EQ(back[1].bones[0].bone, "LowerArm.L");
  EXPECT_NEAR(back[1].bones[0].localEulerAngles.z, 45.0f, 0.001f);
  EXPECT_FALSE(back[1].bones[0].localPosition);
}

TEST_F(AvatarTest, ABrokenPosesFileIsReportedAndPortraitsStillStand) {
  // The first pose has a negative size, a bone without a name and angles that are not numbers. The
  // second entry is no object at all, and the third is sound except for its id.
  const char* text = R"({"poses": [
      {"id": 0, "cameraOrthographicSize": -1, "bones": [{"localEulerAngles": [0, 0, 5]}, {"bone": "Head", "localEulerAngles": "up"}]},
      "nonsense",
      {"id": 7, "cameraPosition": [0, 1, 2], "bones": [{"bone": "Head", "localEulerAngles": [0, 0, 5]}]}]})";
  std::vector<std::string> problems;
  auto poses = Avatar::ReadPoses(nlohmann::json::parse(text), &problems);
  // The entry that is no object is dropped, but the faulty first pose stays with its bad values
  // replaced, so later poses do not all move up.
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_GT(poses[0].cameraOrthographicSize, 0.0f);
  EXPECT_EQ(poses[1].id, 1);  // numbered in order
  EXPECT_GE(problems.size(), 5u);  // size, nameless bone, bad angles, not an object, the id
  EXPECT_TRUE(Avatar::ReadPoses(nlohmann::json::parse("[1, 2]"), &problems).empty());

  // The game's own file is clean and has every pose the board draws from.
  problems.clear();
  auto file = game::TuningReader::LoadFile(Avatar::kPosesPath);
  ASSERT_TRUE(file);
  EXPECT_EQ(Avatar::ReadPoses(*file, &problems).size(), static_cast<size_t>(Avatar::kPoseCount));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(AvatarTest, EveryCustomersHeadSitsAtTheSameHeightAndThePictureIsKept) {
  for (int id = 0; id < game::Characters::kCount; ++id) {
    SCOPED_TRACE(id);
    auto* image = platform::GameObject::Create("Portrait")->AddComponent<platform::RawImage>();
    Avatar* a = Avatar::Create({100.0f * static_cast<float>(id + 1), -500.0f, 0.0f});
    a->Load(platform::Prefab::Find(std::to_string(id)), id % Avatar::kPoseCount, image);
    platform::Transform* head = Bone(a, "Head");
    ASSERT_TRUE(head);
    // The height is measured in the rig's own space, as each rig stands somewhere else in the
    // world. It is read before the first frame, while the rig still exists.
    EXPECT_NEAR(a->transform().InverseTransformPoint(head->position()).y, Avatar::kHeadHeight, 1e-3f)
        << "with the rest pose's neck";
    EXPECT_TRUE(image->texture && image->texture->isRenderTarget);
    // The reference turns false when the object is destroyed, which a raw pointer cannot show.
    // After the frames below, neither `a` nor `head` may be used.
    platform::Ref<platform::GameObject> rig(a->gameObject());
    driver.Frames(2);
    ASSERT_TRUE(image->texture);
    // Straight after Load the image shows the live render target. By now that has been swapped for
    // a plain texture, so the picture no longer depends on the rig's camera.
    EXPECT_FALSE(image->texture->isRenderTarget);
    EXPECT_EQ(image->texture->width(), Avatar::kSize);
    EXPECT_FALSE(rig) << "the rig went once its picture was kept";
  }
}
