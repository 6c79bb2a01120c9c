// Pictures painted in code are painted when something first wants their pixels, once, and
// come out as painting them at once would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/sprite_painter.h"
#include "platform/ui/ui_sprites.h"

using namespace platform;

TEST(PaintedTexture, PaintsOnceWhenThePixelsAreFirstWanted) {
  std::atomic<int> paints = 0;
  auto t = Texture::Deferred(3, 2, [&] {
    ++paints;
    return std::vector<uint8_t>(3 * 2 * 4, 7);
  });
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->pixelsMade());
  EXPECT_EQ(paints, 0);
  // Several threads asking at once still paint it once, and all see the painted pixels.
  std::vector<std::thread> askers;
  std::atomic<int> seen = 0;
  for (int i = 0; i < 4; ++i)
    askers.emplace_back([&] { seen += static_cast<const Texture&>(*t).pixels() == std::vector<uint8_t>(24, 7); });
  for (auto& a : askers) a.join();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(t->pixelsMade());

  // A painter that returns the wrong size leaves the picture white rather than short.
  auto wrong = Texture::Deferred(2, 2, [] { return std::vector<uint8_t>(3, 0); });
  EXPECT_EQ(wrong->pixels(), std::vector<uint8_t>(16, 255));
}

TEST(PaintedTexture, ADeferredPaintingIsThePaintingDoneAtOnce) {
  auto paint = [](SpritePainter& p) {
    p.Fill([](glm::vec2 q) { return SpritePainter::CircleSdf(q, {20, 14}, 11.3f); }, {0.9f, 0.4f, 0.1f, 1.0f});
    p.Fill([](glm::vec2 q) { return SpritePainter::RoundedBox(q, {16, 16}, {12, 6}, 4); }, {0.2f, 0.5f, 1.0f, 0.6f}, 3);
  };
  SpritePainter now(40, 32);
  paint(now);
  auto eager = now.ToTexture("eager");
  auto later = SpritePainter::Deferred(40, 32, "later", paint);
  EXPECT_EQ(later->name, "later");
  EXPECT_FALSE(later->pixelsMade());
  EXPECT_EQ(later->pixels(), eager->pixels());
}

// The built-in panels and circles are not painted by being asked for (a headless run only
// lays them out), and are whole when drawn.
TEST(PaintedTexture, BuiltInSpritesArePaintedWhenDrawn) {
  for (const char* name : {"RoundedShadow", "Circle", "Glow"}) {
    auto s = UiSprites::Get(name);
    ASSERT_TRUE(s && s->texture) << name;
    EXPECT_FALSE(s->texture->pixelsMade()) << name;
    const auto& px = s->texture->pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(s->texture->width()) * s->texture->height() * 4) << name;
    // Clear at the corner, opaque white somewhere inside.
    EXPECT_EQ(px[3], 0) << name;
    size_t centre = (static_cast<size_t>(s->texture->height() / 2) * s->texture->width() + s->texture->width() / 2) * 4;
    EXPECT_GT(px[centre + 3], 200) << name;
  }
}

// Where something draws, a deferred picture starts painting at once on a thread of its own;
// its first use takes that painting (the painter still runs once).
TEST(PaintedTexture, WithARendererThatDrawsPicturesArePaintedAhead) {
  bool before = Texture::paintAhead();
  Texture::SetPaintAhead(true);
  std::atomic<int> paints = 0;
  auto t = Texture::Deferred(2, 1, [&] {
    ++paints;
    return std::vector<uint8_t>(8, 9);
  });
  Texture::SetPaintAhead(before);
  // Nobody has asked for the pixels, yet the painting happens (a minute at most).
  for (int i = 0; i < 60000 && paints == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(t->pixels(), std::vector<uint8_t>(8, 9));
  EXPECT_EQ(paints, 1);

  // A picture dropped while its painting runs waits for it rather than leaving it behind.
  Texture::SetPaintAhead(true);
  std::atomic<bool> finished = false;
  Texture::Deferred(1, 1, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished = true;
    return std::vector<uint8_t>(4, 1);
  });
  Texture::SetPaintAhead(before);
  EXPECT_TRUE(finished);
}
