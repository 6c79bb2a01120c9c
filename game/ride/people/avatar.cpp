/*
 * Reads and writes portrait poses as JSON, and drives one rig from loading a customer to a
 * finished picture. Load swaps the customer in, records its rest transforms with FindBones and
 * applies a pose; Update waits for a drawn frame and calls Bake, which shrinks the render target
 * into a plain texture, hands it over and, unless keepRig is set, destroys the rig. The default
 * poses are one shared list, which an avatar without poses copies. ApplyPose and CreatePose both
 * work from the recorded rest transforms, so FindBones has to run before either.
 */
#include "game/ride/people/avatar.h"

#include <algorithm>
#include <cmath>

#include "game/ride/people/character_animator.h"
#include "game/ride/tuning_reader.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/raw_image.h"

namespace game {

using platform::Debug;
using platform::GameObject;
using platform::Transform;

namespace {

// Angles compared the way a person reads them: -0.01 and 359.99 are the same.
glm::vec3 Wrapped(glm::vec3 e) {
  // Brings each angle into the range above -180 up to and including 180: 359.99 becomes -0.01,
  // -190 becomes 170, and -180 becomes 180.
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fmod(e[i], 360.0f);
    if (e[i] > 180.0f) e[i] -= 360.0f;
    if (e[i] <= -180.0f) e[i] += 360.0f;
  }
  return e;
}

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Squared, in degrees, and taken per Euler component. The difference is wrapped once more because
// 179 and -179 differ by 358 before wrapping but only by 2 after it, which gives 4.
float AngleDistance(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = Wrapped(Wrapped(a) - Wrapped(b));
  return glm::dot(d, d);
}

// Every transform under `root` (itself included), depth first, parents before children.
void Walk(Transform* root, const std::function<void(Transform*)>& visit) {
  visit(root);
  for (Transform* c : root->children()) Walk(c, visit);
}

// The fallback when no pose could be read: both upper arms turned 8 degrees about z in opposite
// directions, with the camera left at Pose's defaults.
Avatar::Pose StandingPose() {
  Avatar::Pose p;
  p.bones.push_back({"UpperArm.L", std::nullopt, {0, 0, 8}});
  p.bones.push_back({"UpperArm.R", std::nullopt, {0, 0, -8}});
  return p;
}

std::vector<Avatar::Pose>& LoadedPoses() {
  static std::vector<Avatar::Pose> poses;
  return poses;
}
bool& PosesRead() {
  static bool read = false;
  return read;
}

}  // namespace

// ---- the template --------------------------------------------------------------------------

void Avatar::RegisterTemplate() {
  if (platform::Prefab::Find(kTemplate)) return;
  platform::Prefab::Register(kTemplate, [] {
    GameObject* root = GameObject::Create(kTemplate);
    // The order of the children matters: cam() takes child 0 and rootBone() looks under child 1,
    // both by index and not by name.
    GameObject* camGo = GameObject::Create("Camera", &root->transform());
    auto* cam = camGo->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 12.0f;
    cam->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    cam->depth = -50.0f;
    camGo->SetActive(false);  // draws only once it has a target
    GameObject::Create("Model", &root->transform());
    root->AddComponent<Avatar>();
    return root;
  });
}

Avatar* Avatar::Create(const glm::vec3& position) {
  RegisterTemplate();
  auto prefab = platform::Prefab::Find(kTemplate);
  GameObject* go = prefab ? prefab->Instantiate() : nullptr;
  if (!go) return nullptr;
  go->transform().SetPosition(position);
  return go->GetComponent<Avatar>();
}

// ---- poses as content ---------------------------------------------------------------------

std::vector<Avatar::Pose> Avatar::ReadPoses(const nlohmann::json& j, std::vector<std::string>* problems) {
  // Keeps whatever can be read: a broken pose or bone is reported and skipped while the rest go
  // through. `problems` may be null, in which case this function's own messages are dropped.
  std::vector<Pose> out;
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(what);
  };
  // The contains() check has to come first, since operator[] on a const json object must not be
  // given a missing key.
  const nlohmann::json* list = j.is_object() && j.contains("poses") ? &j["poses"] : nullptr;
  if (!list || !list->is_array()) {
    problem("\"poses\" should be a list of poses");
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& pj = (*list)[i];
    std::string where = "poses[" + std::to_string(i) + "]";
    if (!pj.is_object()) {
      problem(where + " should be an object");
      continue;
    }
    Pose p;
    TuningReader r(pj, problems, where);
    r.Get("id", p.id);
    r.Get("cameraPosition", p.cameraPosition);
    r.Get("cameraEulerAngles", p.cameraEulerAngles);
    r.Get("cameraOrthographicSize", p.cameraOrthographicSize);
    // Written as a negated range so that NaN, which fails both comparisons, is also replaced by
    // the default size.
    if (!(p.cameraOrthographicSize > 0.01f && p.cameraOrthographicSize < 100.0f)) {
      problem(where + ".cameraOrthographicSize should be a size above 0.01");
      p.cameraOrthographicSize = Pose{}.cameraOrthographicSize;
    }
    // The place counts only the poses kept so far. If poses[1] is skipped, the entry at poses[2]
    // becomes pose 1, and an id of 2 there is reported and overwritten.
    const int number = static_cast<int>(out.size());  // the board draws poses by their place
    if (p.id != number) problem(where + ".id is " + std::to_string(p.id) + "; it is pose " + std::to_string(number));
    p.id = number;
    if (pj.contains("bones") && !pj["bones"].is_array()) problem(where + ".bones should be a list");
    if (pj.contains("bones") && pj["bones"].is_array()) {
      for (size_t b = 0; b < pj["bones"].size(); ++b) {
        const nlohmann::json& bj = pj["bones"][b];
        std::string bw = where + ".bones[" + std::to_string(b) + "]";
        Bone bone;
        TuningReader br(bj, problems, bw);
        br.Get("bone", bone.bone);
        if (bone.bone.empty()) {
          problem(bw + " has no bone name");
          continue;
        }
        // Read only when the key is present, so that an absent position stays unset (keep the
        // customer's own joint) and is not confused with a position of zero.
        if (bj.is_object() && bj.contains("localPosition")) {
          glm::vec3 v(0.0f);
          br.Get("localPosition", v);
          bone.localPosition = v;
        }
        br.Get("localEulerAngles", bone.localEulerAngles);
        p.bones.push_back(std::move(bone));
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

// The id written is the place in the list, not Pose::id, which matches how ReadPoses numbers them.
// Ordered json keeps the keys in the order they are added here.
nlohmann::ordered_json Avatar::WritePoses(const std::vector<Pose>& poses) {
  auto vec = [](glm::vec3 v) {
    // Three decimals are plenty for angles and framing, and keep the file easy to read.
    auto r = [](float f) { return std::round(f * 1000.0f) / 1000.0f; };
    return nlohmann::ordered_json::array({r(v.x), r(v.y), r(v.z)});
  };
  nlohmann::ordered_json j;
  j["$doc"] =
      "Portrait poses of the customers (game/ride/people/avatar.h), made with tools/pose_avatar. Each pose places "
      "the portrait camera (local to the rig; the customer's head is at height 1.25, facing -z towards the camera) "
      "and turns bones by name (local Euler angles in degrees, z then x then y). A bone's localPosition is given "
      "only where the pose moves a joint.";
  j["poses"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < poses.size(); ++i) {
    const Pose& p = poses[i];
    nlohmann::ordered_json pj;
    pj["id"] = static_cast<int>(i);
    pj["cameraPosition"] = vec(p.cameraPosition);
    pj["cameraEulerAngles"] = vec(p.cameraEulerAngles);
    pj["cameraOrthographicSize"] = std::round(p.cameraOrthographicSize * 1000.0f) / 1000.0f;
    pj["bones"] = nlohmann::ordered_json::array();
    for (const Bone& b : p.bones) {
      nlohmann::ordered_json bj;
      bj["bone"] = b.bone;
      // Left out when unset, so that reading the file back leaves it unset too.
      if (b.localPosition) bj["localPosition"] = vec(*b.localPosition);
      bj["localEulerAngles"] = vec(b.localEulerAngles);
      pj["bones"].push_back(bj);
    }
    j["poses"].push_back(pj);
  }
  return j;
}

const std::vector<Avatar::Pose>& Avatar::DefaultPoses() {
  if (PosesRead()) return LoadedPoses();
  // Set before loading, so a missing or broken file is tried and reported once and not again for
  // every portrait.
  PosesRead() = true;
  std::vector<std::string> problems;
  if (auto j = TuningReader::LoadFile(kPosesPath)) LoadedPoses() = ReadPoses(*j, &problems);
  TuningReader::Report(kPosesPath, problems);
  // The list is never returned empty, which is what lets LoadPose fall back to pose 0.
  if (LoadedPoses().empty()) LoadedPoses().push_back(StandingPose());
  return LoadedPoses();
}

// The next DefaultPoses call reads the file again. Avatars that already copied their poses keep
// the old ones, while references from DefaultPoses see this same list emptied.
void Avatar::ReloadPoses() {
  PosesRead() = false;
  LoadedPoses().clear();
}

// ---- the rig -------------------------------------------------------------------------------

void Avatar::Awake() {
  // Poses already present by now are kept; otherwise the avatar gets a copy it can change without
  // touching the shared list.
  if (poses.empty()) poses = DefaultPoses();
}

platform::Camera* Avatar::cam() const {
  Transform* first = transform().GetChild(0);
  return first ? first->gameObject()->GetComponent<platform::Camera>() : nullptr;
}

Transform* Avatar::rootBone() const {
  Transform* model = transform().GetChild(1);
  return model ? model->GetChild(0) : nullptr;
}

void Avatar::LoadCharacter(const std::shared_ptr<platform::Prefab>& template_) {
  Load(template_, 0, targetImage.get());
}

void Avatar::Load(const std::shared_ptr<platform::Prefab>& template_, int poseId, platform::RawImage* target) {
  if (GameObject* old = character_.get()) {
    // Destruction waits for the end of the frame, after this frame's picture: hide it now.
    old->SetActive(false);
    // Detached at once because rootBone() takes the model's first child: if the old customer were
    // still there, FindBones would record its bones instead of the new one's.
    old->transform().SetParent(nullptr, false);
    GameObject::Destroy(old);
  }
  character_.reset();
  foundBones_.clear();
  // The image may be null; the picture then goes only to onBaked and to Bake's caller.
  targetImage = platform::Ref<platform::RawImage>(target);
  Transform* model = transform().GetChild(1);
  platform::Camera* camera = cam();
  if (!template_ || !model || !camera) {
    Debug::LogError("Error - Avatar - nothing to draw (no customer template or a broken rig)");
    return;
  }
  GameObject* c = template_->Instantiate(model);
  if (!c) return;
  character_ = platform::Ref<GameObject>(c);
  // The portrait holds its pose: the customer's idle animation must not move it.
  for (auto* animator : c->GetComponentsInChildren<CharacterAnimator>(true)) animator->SetEnabled(false);
  c->transform().SetLocalPosition(glm::vec3(0.0f));
  FindBones();
  // Everyone's head at the same height, so one camera placement frames every customer.
  for (const RestBone& b : foundBones_)
    if (b.name == "Head" && b.object) {
      // Measured in the rig's space while the customer stands at local zero. A head at 1.5 moves
      // the customer by 1.25 - 1.5 = -0.25. A customer without a bone named "Head" stays at zero.
      float headY = transform().InverseTransformPoint(b.object->transform().position()).y;
      c->transform().SetLocalPosition({0.0f, kHeadHeight - headY, 0.0f});
      break;
    }
  FindBones();  // again: the customer's own place in the rig is now part of its rest pose

  // 256 * 2 = 512 pixels a side; Bake halves it again.
  const int side = kSize * kSupersample;
  target_ = std::make_shared<platform::RenderTexture>(side, side, 24);
  target_->filterLinear = true;
  target_->repeat = false;
  target_->name = "portrait target";
  camera->targetTexture = target_;
  camera->gameObject()->SetActive(true);
  if (target) {
    target->texture = target_;
    target->uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
  }
  LoadPose(poseId);
  platform::Renderer* r = platform::Renderer::current();
  // Noted so that Update can tell a frame drawn after this load from an earlier one; -1 means
  // there was no renderer at load time.
  renderedAtLoad_ = r ? r->framesRendered() : -1;
  loadFrame_ = platform::Time::frameCount();
  baked_ = false;
}

// Records the transforms as they are at this moment, so it must run before a pose is applied;
// otherwise that pose would become the rest state.
void Avatar::FindBones() {
  foundBones_.clear();
  Transform* root = rootBone();
  if (!root) return;
  Walk(root, [&](Transform* t) {
    foundBones_.push_back({platform::Ref<GameObject>(t->gameObject()), t->gameObject()->name, t->localPosition(), t->localEulerAngles()});
  });
}

void Avatar::LoadPose(int id) {
  if (poses.empty()) poses = DefaultPoses();
  if (id < 0 || id >= static_cast<int>(poses.size())) {
    Debug::LogWarning("Avatar - no pose " + std::to_string(id) + "; standing in pose 0");
    id = 0;
  }
  ApplyPose(poses[static_cast<size_t>(id)]);
}

void Avatar::ApplyPose(const Pose& pose) {
  for (const RestBone& b : foundBones_) {
    if (!b.object) continue;
    Transform* t = &b.object->transform();
    // Matched by name: the first entry with the name wins, every bone sharing the name gets it,
    // and an entry whose name no bone has is ignored.
    auto entry = std::find_if(pose.bones.begin(), pose.bones.end(), [&](const Bone& e) { return e.bone == b.name; });
    if (entry == pose.bones.end()) {
      // Not in this pose: as the customer was built, so poses never leave traces behind.
      t->SetLocalPosition(b.localPosition);
      t->SetLocalEulerAngles(b.localEulerAngles);
      continue;
    }
    t->SetLocalPosition(entry->localPosition.value_or(b.localPosition));
    t->SetLocalEulerAngles(entry->localEulerAngles);
  }
  if (platform::Camera* camera = cam()) {
    camera->transform().SetLocalPosition(pose.cameraPosition);
    camera->transform().SetLocalEulerAngles(pose.cameraEulerAngles);
    camera->orthographicSize = pose.cameraOrthographicSize;
  }
}

Avatar::Pose Avatar::CreatePose() const {
  Pose p;
  p.id = static_cast<int>(poses.size());
  if (platform::Camera* camera = cam()) {
    p.cameraPosition = camera->transform().localPosition();
    p.cameraEulerAngles = camera->transform().localEulerAngles();
    p.cameraOrthographicSize = camera->orthographicSize;
  }
  const Pose* first = poses.empty() ? nullptr : &poses.front();
  for (const RestBone& b : foundBones_) {
    if (!b.object) continue;
    const Transform* t = &b.object->transform();
    glm::vec3 position = t->localPosition(), angles = t->localEulerAngles();
    // Both sides are squared, so a joint counts as moved from 0.01 units away from its rest
    // position.
    const bool moved = SquaredDistance(position, b.localPosition) >= 0.01f * 0.01f;
    if (first) {
      auto entry = std::find_if(first->bones.begin(), first->bones.end(), [&](const Bone& e) { return e.bone == b.name; });
      // What pose 0 gives this bone: its entry where there is one, otherwise the rest transform,
      // just as ApplyPose resolves it.
      glm::vec3 refPosition = entry != first->bones.end() ? entry->localPosition.value_or(b.localPosition) : b.localPosition;
      glm::vec3 refAngles = entry != first->bones.end() ? entry->localEulerAngles : b.localEulerAngles;
      // The limits are squared too: 0.01 stands for 0.1 units or 0.1 degrees, so a bone turned by
      // 0.05 degrees (0.0025) is left out.
      if (SquaredDistance(position, refPosition) < 0.01f && AngleDistance(angles, refAngles) < 0.01f) continue;
    }
    Bone bone{b.name, std::nullopt, Wrapped(angles)};
    if (moved) bone.localPosition = position;
    p.bones.push_back(std::move(bone));
  }
  return p;
}

void Avatar::Pose::Load() const {
  for (const auto& go : platform::World::objects()) {
    if (!go || go->destroyed()) continue;
    if (auto* avatar = go->GetComponent<Avatar>()) {
      avatar->LoadPose(0);
      avatar->ApplyPose(*this);
      return;
    }
  }
  Debug::LogWarning("Avatar.Pose.Load - no avatar in the scene");
}

// ---- the picture ---------------------------------------------------------------------------

void Avatar::Update() {
  // Does nothing before the first successful Load, once the picture is baked, or after the target
  // has been released.
  if (baked_ || !target_ || loadFrame_ < 0) return;
  // One frame later: once the renderer has drawn a frame since Load (with no renderer at all,
  // there is nothing to wait for).
  platform::Renderer* r = platform::Renderer::current();
  bool drawn = r ? r->framesRendered() > renderedAtLoad_ : platform::Time::frameCount() > loadFrame_;
  if (!drawn) return;
  Bake();
}

std::shared_ptr<platform::Texture> Avatar::Bake() {
  if (!target_) return nullptr;
  const int side = target_->width();
  std::vector<uint8_t> rgba;
  platform::Renderer* r = platform::Renderer::current();
  bool ok = r ? r->ReadRenderTexture(*target_, rgba) : (rgba = target_->pixels(), true);
  // A failed or wrongly sized read becomes a fully clear picture, so the loops below can index
  // every pixel and the portrait still completes.
  if (!ok || rgba.size() != static_cast<size_t>(side) * side * 4) rgba.assign(static_cast<size_t>(side) * side * 4, 0);
  // 2x2 pixels into one. Colours are weighted by coverage, so the customer's outline fades out
  // without a dark fringe from the clear background.
  const int out = side / kSupersample;
  std::vector<uint8_t> px(static_cast<size_t>(out) * out * 4, 0);
  for (int y = 0; y < out; ++y)
    for (int x = 0; x < out; ++x) {
      // One opaque pixel of value 200 beside three clear ones gives c = 200 and a = 1: the colour
      // stays 200 and only the alpha drops, to a quarter (64).
      float c[3] = {0, 0, 0}, a = 0;
      for (int dy = 0; dy < kSupersample; ++dy)
        for (int dx = 0; dx < kSupersample; ++dx) {
          const uint8_t* s = &rgba[(static_cast<size_t>(y * kSupersample + dy) * side + x * kSupersample + dx) * 4];
          float sa = s[3] / 255.0f;
          for (int k = 0; k < 3; ++k) c[k] += s[k] * sa;
          a += sa;
        }
      uint8_t* d = &px[(static_cast<size_t>(y) * out + x) * 4];
      // With no coverage at all the colour stays zero, which also avoids dividing by zero.
      if (a > 0.0f)
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::clamp(c[k] / a, 0.0f, 255.0f) + 0.5f);
      d[3] = static_cast<uint8_t>(std::clamp(a / (kSupersample * kSupersample) * 255.0f, 0.0f, 255.0f) + 0.5f);
    }
  auto picture = platform::Texture::FromPixels(out, out, std::move(px));
  picture->filterLinear = true;
  picture->repeat = false;
  picture->name = "portrait";
  if (auto* image = targetImage.get()) image->texture = picture;
  // Set before the callback, so onBaked already sees baked() as true, and with keepRig set Update
  // does not bake again.
  baked_ = true;
  if (onBaked) onBaked(picture);
  if (keepRig) return picture;
  // The picture is kept by the image; the camera, its target and the customer go.
  if (platform::Camera* camera = cam()) camera->targetTexture.reset();
  // From here on Bake returns nullptr and Update does nothing, should either be called before the
  // rig is gone.
  target_.reset();
  // Takes this component along with the rig, so a caller must not hold on to the Avatar after
  // baking unless keepRig is set.
  GameObject::Destroy(gameObject());
  return picture;
}

}  // namespace game
