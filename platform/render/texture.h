#pragma once
// A 2D image: CPU-side RGBA8 pixels (row 0 is the bottom row, as GL expects) plus the GPU
// copy the renderer makes on demand. The null renderer keeps only the CPU side, so code
// that reads sizes or pixels behaves the same headless.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Texture {
 public:
  Texture(int width, int height);
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // An image whose pixels are made the first time anything asks for them (an upload, a
  // screenshot, a copy), on that thread, once: pictures the game paints in code cost a
  // headless run nothing, since it never looks at them. paint returns width * height * 4
  // bytes (anything else leaves the image white) and must own everything it uses.
  using Painter = std::function<std::vector<uint8_t>()>;
  static std::shared_ptr<Texture> Deferred(int width, int height, Painter paint);
  // With a renderer that draws, a deferred picture is wanted soon: it starts painting at
  // once on a thread of its own, and the first use waits for it. Without one (headless) it
  // waits to be asked. The renderer sets this when it is created and clears it when it goes.
  static void SetPaintAhead(bool ahead);
  static bool paintAhead();
  ~Texture();
  // PNG/JPEG from a file path; nullptr when unreadable.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<uint8_t>& pixels() {
    MakePixels();
    return pixels_;
  }
  const std::vector<uint8_t>& pixels() const {
    MakePixels();
    return pixels_;
  }
  // False while a deferred image has not been painted yet.
  bool pixelsMade() const { return !paint_ || painted_; }
  // Call after changing pixels so the renderer uploads them again.
  void MarkDirty() { ++version_; }
  uint64_t version() const { return version_; }

  bool filterLinear = true;
  bool repeat = false;
  std::string name;

  // Renderer-owned GPU state (0 = not uploaded). Render targets set gpuHandle themselves.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;
  bool isRenderTarget = false;

 private:
  void MakePixels() const {
    if (paint_) std::call_once(paintOnce_, [this] { Paint(); });
  }
  void Paint() const;

  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  // Set only by Deferred, before the texture is shared; read-only afterwards.
  Painter paint_;
  mutable std::future<std::vector<uint8_t>> ahead_;  // painting started at creation
  mutable std::once_flag paintOnce_;
  mutable std::atomic<bool> painted_{false};
  uint64_t version_ = 1;
};

}  // namespace platform
