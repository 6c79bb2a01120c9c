/*
 * Resolves an address to a sprite, first through a table of registered painters and then through a
 * PNG resource. Install hooks Load into Addressables, while Register and Unregister edit the table
 * under the mutex that Load and Has also take.
 */
#include "platform/ui/sprite_loader.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/assets/addressables.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace platform {
namespace {

struct Painters {
  std::mutex mutex;
  std::map<std::string, SpriteLoader::Painter> byAddress;
};

Painters& P() {
  static Painters p;
  return p;
}

}  // namespace

void SpriteLoader::Install() {
  static std::atomic<bool> done{false};
  // exchange returns the previous value, so of several callers, even concurrent ones, just the
  // first registers the loader.
  if (done.exchange(true)) return;
  Addressables::RegisterLoader<Sprite>(Load);
}

void SpriteLoader::Register(const std::string& address, Painter painter) {
  std::lock_guard lock(P().mutex);
  P().byAddress[address] = std::move(painter);
}

void SpriteLoader::Unregister(const std::string& address) {
  std::lock_guard lock(P().mutex);
  P().byAddress.erase(address);
}

bool SpriteLoader::Has(const std::string& address) {
  {
    std::lock_guard lock(P().mutex);
    if (P().byAddress.count(address)) return true;
  }
  return Resources::Exists("sprites/" + address + ".png");
}

std::shared_ptr<Sprite> SpriteLoader::Load(const std::string& address) {
  // The painter is copied under the lock and run after it is released, so a slow one holds up
  // nobody and one that calls Register does not deadlock.
  Painter painter;
  {
    std::lock_guard lock(P().mutex);
    if (auto it = P().byAddress.find(address); it != P().byAddress.end()) painter = it->second;
  }
  std::shared_ptr<Sprite> s;
  if (painter) {
    s = painter();
  } else if (std::string path = "sprites/" + address + ".png"; Resources::Exists(path)) {
    if (auto tex = Texture::LoadFile(Resources::PathOf(path).string())) s = Sprite::Create(tex);
  }
  if (!s) {
    Debug::LogError("Error - no sprite at address " + address);
    return nullptr;
  }
  // This replaces any name set by the painter or taken from the texture.
  s->name = address;
  return s;
}

}  // namespace platform
