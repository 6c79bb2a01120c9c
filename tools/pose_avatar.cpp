// pose_avatar: makes the customers' portrait poses by looking at them. It draws a customer in
// a pose through the same portrait rig the order board uses, with any bone turned and the
// camera moved as asked, writes the picture, and records the result as a pose in the content
// file (content/tuning/avatar_poses.json) when told to.
//
//   pose_avatar --customer 3 --pose 2 --out /tmp/p.png          look at pose 2 on customer 3
//   pose_avatar --pose 0 --bone UpperArm.R=0,0,-150 --out a.png  try a raised arm on pose 0
//   pose_avatar --pose 0 --bone ... --camera 0,1.2,2 --record    keep it as a new pose
//   pose_avatar --pose 0 --bone ... --replace 4                   or as pose 4
//   pose_avatar --bones                                           the bones and their angles
//   pose_avatar --sheet sheet.png                                 every customer in every pose
//
// Runs offscreen (SDL_VIDEODRIVER=offscreen is set when nothing is).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tools/offscreen_gl.h"
#include "zenn/edge_helpers_textures.h"

using namespace platform;  // NOLINT
using game::Avatar;

namespace {

int Usage(const std::string& why) {
  std::cerr << "pose_avatar: " << why << "\n"
            << "usage: pose_avatar [--customer N] [--pose P] [--bone NAME=x,y,z]... [--camera x,y,z]\n"
               "                   [--camera-angles x,y,z] [--camera-size S] [--out FILE.png]\n"
               "                   [--record | --replace P] [--bones] [--sheet FILE.png [--rows N]]\n";
  return 2;
}

bool ParseVec3(const std::string& s, glm::vec3& out) {
  std::stringstream in(s);
  char c1 = 0, c2 = 0;
  in >> out.x >> c1 >> out.y >> c2 >> out.z;
  return !in.fail() && c1 == ',' && c2 == ',' && in.peek() == EOF;
}

// A customer in the rig, drawn once; the rig is kept so it can be adjusted and drawn again.
// Rigs stand apart, as the board's do, so a rig on its way out never shows in the next one.
Avatar* Stage(int customer, int pose) {
  static int placed = 0;
  auto prefab = Prefab::Find(std::to_string(customer));
  Avatar* a = Avatar::Create({100.0f * static_cast<float>(++placed), -500.0f, 0.0f});
  if (!a || !prefab) return nullptr;
  a->keepRig = true;
  a->Load(prefab, pose, nullptr);
  return a;
}

std::shared_ptr<Texture> Draw(Avatar* a) {
  Engine::Frame(1.0f / 60.0f);
  return a->Bake();
}

// The portrait's pixels over a card-like background, into the sheet at (x, y) from the top.
void Blit(Texture& sheet, const Texture& cell, int x, int y, int scale, glm::vec3 background) {
  const int n = cell.width() / scale;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec4 c(0.0f);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          const uint8_t* p = &cell.pixels()[(static_cast<size_t>(j * scale + dy) * cell.width() + i * scale + dx) * 4];
          float a = p[3] / 255.0f;
          c += glm::vec4(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
        }
      c /= static_cast<float>(scale * scale);
      glm::vec3 rgb = glm::vec3(c) + background * (1.0f - c.a);
      int sy = sheet.height() - 1 - (y + (n - 1 - j));  // cell rows are bottom first
      uint8_t* d = &sheet.pixels()[(static_cast<size_t>(sy) * sheet.width() + x + i) * 4];
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      d[3] = 255;
    }
}

}  // namespace

int main(int argc, char** argv) {
  int customer = 0, pose = 0, replace = -1, rows = game::Characters::kCount;
  bool record = false, listBones = false;
  std::string out = "pose.png", sheet;
  std::map<std::string, glm::vec3> bones;
  std::optional<glm::vec3> camPos, camAngles;
  std::optional<float> camSize;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    glm::vec3 v;
    if (a == "--customer") customer = std::atoi(value().c_str());
    else if (a == "--pose") pose = std::atoi(value().c_str());
    else if (a == "--out") out = value();
    else if (a == "--sheet") sheet = value();
    else if (a == "--rows") rows = std::atoi(value().c_str());
    else if (a == "--record") record = true;
    else if (a == "--replace") replace = std::atoi(value().c_str());
    else if (a == "--bones") listBones = true;
    else if (a == "--camera-size") camSize = static_cast<float>(std::atof(value().c_str()));
    else if (a == "--camera" || a == "--camera-angles") {
      if (!ParseVec3(value(), v)) return Usage(a + " wants x,y,z");
      (a == "--camera" ? camPos : camAngles) = v;
    } else if (a == "--bone") {
      std::string s = value();
      size_t eq = s.find('=');
      if (eq == std::string::npos || !ParseVec3(s.substr(eq + 1), v)) return Usage("--bone wants NAME=x,y,z");
      bones[s.substr(0, eq)] = v;
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (customer < 0 || customer >= game::Characters::kCount) return Usage("--customer is 0 to 19");

  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::Reset();
  SceneManager::Register("Pose", [] {});
  SceneManager::LoadSceneNow("Pose");
  std::string error;
  tools::OffscreenGl gl = tools::OpenOffscreenGl("pose_avatar", 256, 256, &error);
  if (!gl) return Usage(error);
  Screen::SetSize(256, 256);
  RenderSettings::Reset();
  game::Characters::RegisterTemplates();
  Avatar::RegisterTemplate();
  std::vector<Avatar::Pose> poses = Avatar::DefaultPoses();

  if (!sheet.empty()) {
    // Every customer a row, every pose a column, at half the portrait's size.
    const int scale = 2, cell = Avatar::kSize / scale, gap = 6;
    const int cols = static_cast<int>(poses.size());
    rows = std::clamp(rows, 1, game::Characters::kCount);
    Texture page(cols * (cell + gap) + gap, rows * (cell + gap) + gap);
    for (size_t k = 0; k < page.pixels().size(); k += 4) {
      page.pixels()[k] = 58, page.pixels()[k + 1] = 46, page.pixels()[k + 2] = 40, page.pixels()[k + 3] = 255;
    }
    for (int c = 0; c < rows; ++c)
      for (int p = 0; p < cols; ++p) {
        Avatar* a = Stage(c, p);
        if (!a) continue;
        auto picture = Draw(a);
        GameObject::Destroy(a->gameObject());
        glm::vec3 bg = glm::vec3(0.45f + 0.05f * (p % 3), 0.62f, 0.5f + 0.04f * (c % 4));
        if (picture) Blit(page, *picture, gap + p * (cell + gap), gap + c * (cell + gap), scale, bg);
      }
    page.MarkDirty();
    if (!Zenn::ExtensionMethods::SaveTextureAsPNG(page, sheet)) return 1;
    std::cout << "{\"sheet\": \"" << sheet << "\", \"customers\": " << rows << ", \"poses\": " << cols << "}\n";
    return 0;
  }

  Avatar* a = Stage(customer, pose);
  if (!a) return Usage("no customer " + std::to_string(customer));
  Transform* root = a->rootBone();
  for (auto& [name, angles] : bones) {
    std::function<Transform*(Transform*)> find = [&](Transform* t) -> Transform* {
      if (t->gameObject()->name == name) return t;
      for (Transform* c : t->children())
        if (Transform* f = find(c)) return f;
      return nullptr;
    };
    Transform* t = root ? find(root) : nullptr;
    if (!t) return Usage("customer " + std::to_string(customer) + " has no bone \"" + name + "\" (see --bones)");
    t->SetLocalEulerAngles(angles);
  }
  if (Camera* cam = a->cam()) {
    if (camPos) cam->transform().SetLocalPosition(*camPos);
    if (camAngles) cam->transform().SetLocalEulerAngles(*camAngles);
    if (camSize) cam->orthographicSize = *camSize;
  }
  if (listBones && root) {
    std::function<void(Transform*, int)> list = [&](Transform* t, int depth) {
      glm::vec3 e = t->localEulerAngles();
      std::cout << std::string(static_cast<size_t>(depth) * 2, ' ') << t->gameObject()->name << "  (" << e.x << ", "
                << e.y << ", " << e.z << ")\n";
      for (Transform* c : t->children()) list(c, depth + 1);
    };
    list(root, 0);
  }
  Engine::Frame(1.0f / 60.0f);
  if (auto picture = a->Bake()) {
    if (!Zenn::ExtensionMethods::SaveTextureAsPNG(*picture, out)) return 1;
  }

  if (record || replace >= 0) {
    // Pose 0 is told apart from the customer as built; every other pose from pose 0.
    a->poses = poses;
    if (replace == 0) a->poses = {Avatar::Pose{}};
    Avatar::Pose made = a->CreatePose();
    if (replace >= 0 && replace < static_cast<int>(poses.size())) {
      made.id = replace;
      poses[static_cast<size_t>(replace)] = made;
    } else {
      poses.push_back(made);
    }
    std::string path = Resources::PathOf(Avatar::kPosesPath).string();
    std::ofstream file(path);
    file << Avatar::WritePoses(poses).dump(2) << "\n";
    if (!file) return Usage("cannot write " + path);
    std::cout << "pose " << made.id << " (" << made.bones.size() << " bones) written to " << path << "\n";
  }
  gl.renderer.reset();
  gl.window.reset();
  Engine::Reset();
  return 0;
}
