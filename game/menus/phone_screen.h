#pragma once
// The picture on the menu's phone: the pizzeria's app with its header, a pizza, the rating
// and a "new orders" button, painted once per run.
#include <memory>

#include "platform/render/texture.h"

namespace game {

class PhoneScreen {
 public:
  static constexpr int kWidth = 300, kHeight = 600;
  static std::shared_ptr<platform::Texture> Texture();
};

}  // namespace game
