/*
 * Holds an image's RGBA bytes, which are given directly, read from a file or painted later.
 * Deferred leaves the pixels empty and keeps the painter; the first pixels() call runs Paint under
 * a once flag while other threads asking at that moment wait. With painting ahead on, Paint
 * collects the result of a thread started at creation.
 */
#include "platform/render/texture.h"

#include <stb/stb_image.h>

#include <system_error>

namespace platform {

Texture::Texture(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 255) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  // A buffer of the wrong length is dropped and the image stays white; 2 x 2 needs 16 bytes.
  auto t = std::make_shared<Texture>(width, height);
  if (rgba.size() == t->pixels_.size()) t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Painter paint) {
  if (!paint) return std::make_shared<Texture>(width, height);
  auto t = std::make_shared<Texture>(1, 1);
  t->width_ = width > 0 ? width : 1;
  t->height_ = height > 0 ? height : 1;
  t->pixels_.clear();
  t->paint_ = std::move(paint);
  if (paintAhead()) {
    try {
      // async copies the painter, so the thread never touches the texture itself.
      t->ahead_ = std::async(std::launch::async, t->paint_);
    } catch (const std::system_error&) {
      // No thread to be had: it is painted when first used instead.
    }
  }
  return t;
}

namespace {
std::atomic<bool>& PaintAheadFlag() {
  static std::atomic<bool> ahead{false};
  return ahead;
}
}  // namespace

void Texture::SetPaintAhead(bool ahead) { PaintAheadFlag() = ahead; }
bool Texture::paintAhead() { return PaintAheadFlag(); }

// A painting started ahead finishes before the texture goes (it is the future's own wait).
Texture::~Texture() = default;

void Texture::Paint() const {
  // get() empties the future. If painting threw, the once flag stays open and the next call runs
  // paint_ directly.
  std::vector<uint8_t> rgba = ahead_.valid() ? ahead_.get() : paint_();
  size_t size = static_cast<size_t>(width_) * height_ * 4;
  if (rgba.size() == size) pixels_ = std::move(rgba);
  else pixels_.assign(size, 255);
  painted_ = true;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return nullptr;
  auto t = std::make_shared<Texture>(w, h);
  t->pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  t->name = path;
  return t;
}

}  // namespace platform
