/*
 * Keeps two process-wide lists, one of poses by order id and one of textures by customer and pose.
 * A caller takes a pose from PoseFor, asks Find for the picture and, on nullptr, passes a drawn
 * one to Keep. The lists have no lock, so calls must not overlap across threads.
 */
#include "game/board/portrait_cache.h"

#include <algorithm>
#include <list>
#include <utility>

#include "game/ride/people/avatar.h"
#include "platform/core/random.h"
#include "platform/render/texture.h"

namespace game {
namespace {

struct Picture {
  int customer, pose;
  std::shared_ptr<platform::Texture> texture;
};

// Most recently used first.
std::list<Picture>& Pictures() {
  static std::list<Picture> pictures;
  return pictures;
}
std::list<std::pair<int, int>>& Poses() {
  static std::list<std::pair<int, int>> poses;  // order id, pose
  return poses;
}

}  // namespace

int PortraitCache::PoseFor(int orderId) {
  auto& poses = Poses();
  auto it = std::find_if(poses.begin(), poses.end(), [&](const auto& p) { return p.first == orderId; });
  // A hit does not move the entry, so the 65th order pushes out the one first asked for longest
  // ago.
  if (it != poses.end()) return it->second;
  int pose = platform::Random::Range(0, Avatar::kPoseCount);
  poses.emplace_front(orderId, pose);
  if (poses.size() > kOrders) poses.pop_back();
  return pose;
}

std::shared_ptr<platform::Texture> PortraitCache::Find(int customer, int pose) {
  auto& pictures = Pictures();
  auto it = std::find_if(pictures.begin(), pictures.end(),
                         [&](const Picture& p) { return p.customer == customer && p.pose == pose; });
  if (it == pictures.end()) return nullptr;
  // Relinks the node at the front without copying the picture.
  pictures.splice(pictures.begin(), pictures, it);
  return pictures.front().texture;
}

void PortraitCache::Keep(int customer, int pose, std::shared_ptr<platform::Texture> picture) {
  if (!picture) return;
  auto& pictures = Pictures();
  // Removing an equal key first keeps one entry per customer and pose.
  pictures.remove_if([&](const Picture& p) { return p.customer == customer && p.pose == pose; });
  pictures.push_front({customer, pose, std::move(picture)});
  if (pictures.size() > kPictures) pictures.pop_back();
}

void PortraitCache::Clear() {
  Pictures().clear();
  Poses().clear();
}

}  // namespace game
