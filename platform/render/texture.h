#pragma once
// A 2D image: CPU-side RGBA8 pixels (row 0 is the bottom row, as GL expects) plus the GPU
// copy the renderer makes on demand. The null renderer keeps only the CPU side, so code
// that reads sizes or pixels behaves the same headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
 public:
  Texture(int width, int height);
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // PNG/JPEG from a file path; nullptr when unreadable.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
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
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace platform
