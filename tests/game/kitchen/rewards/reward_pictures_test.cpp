// The reward pictures painted in code: every one has a real picture (not blank, not a flat
// box), the lettered ones carry their letters, and the receipt paper slices vertically only.
// Each is also written to <build>/screenshots/rewards_<name>.png for people to look at.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "game/kitchen/rewards/pictures/praise_pictures.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/ui_sprites.h"

namespace {

struct Coverage {
  double visibleShare = 0;  // pixels with some alpha
  double opaqueShare = 0;   // pixels with alpha > 0.5
};

Coverage Measure(const platform::Sprite& s) {
  const auto& px = s.texture->pixels();
  size_t visible = 0, opaque = 0, n = px.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    visible += px[i * 4 + 3] > 24;
    opaque += px[i * 4 + 3] > 127;
  }
  return {static_cast<double>(visible) / static_cast<double>(n), static_cast<double>(opaque) / static_cast<double>(n)};
}

void Save(const platform::Sprite& s) {
  std::filesystem::create_directories(std::string(PIZZA_BUILD_DIR) + "/screenshots");
  std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/rewards_" + s.name + ".png";
  const auto& t = *s.texture;
  int stride = t.width() * 4;
  // Rows are stored bottom first.
  stbi_write_png(path.c_str(), t.width(), t.height(), 4, t.pixels().data() + static_cast<size_t>(t.height() - 1) * stride,
                 -stride);
}

}  // namespace

TEST(RewardPictures, EveryPictureIsPaintedWithRealContent) {
  game::RewardPictures::EnsureReady();
  game::RewardPictures::RegisterPraisePainters();
  std::vector<std::shared_ptr<platform::Sprite>> all;
  for (const auto& name : game::RewardPictures::Names()) all.push_back(platform::UiSprites::Get(name));
  for (int i = 0; i < game::RewardArt::kPraiseLevels; ++i) {
    all.push_back(platform::SpriteLoader::Load("Attaboy" + std::to_string(i)));
    all.push_back(platform::SpriteLoader::Load("AttaboyGradient" + std::to_string(i)));
  }
  for (const auto& s : all) {
    ASSERT_TRUE(s && s->texture);
    SCOPED_TRACE(s->name);
    Save(*s);
    Coverage c = Measure(*s);
    // Something is drawn, and it is not a box filling the whole picture.
    EXPECT_GT(c.visibleShare, 0.03);
    if (s->name != "ReceiptPaper") {
      EXPECT_LT(c.opaqueShare, 0.9);
    }
  }
}

TEST(RewardPictures, LetteredPicturesCarryTheirWords) {
  if (!platform::Font::Available()) GTEST_SKIP() << "no font on this machine";
  game::RewardPictures::RegisterPraisePainters();
  // With the word the praise picture has far more ink than the bare sparkles would give.
  for (int i : {0, 7}) {
    auto s = platform::SpriteLoader::Load("Attaboy" + std::to_string(i));
    ASSERT_TRUE(s);
    EXPECT_GT(Measure(*s).opaqueShare, 0.12) << s->name;
  }
  // Longer praise words are drawn narrower rather than cut off at the picture's edge.
  auto widest = platform::SpriteLoader::Load("Attaboy6");
  const auto& px = widest->texture->pixels();
  int w = widest->texture->width(), h = widest->texture->height();
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(px[(static_cast<size_t>(y) * w) * 4 + 3], 0);
    EXPECT_EQ(px[(static_cast<size_t>(y) * w + w - 1) * 4 + 3], 0);
  }
}

TEST(RewardPictures, ReceiptPaperStretchesOnlyBetweenItsEdges) {
  game::RewardPictures::EnsureReady();
  auto paper = platform::UiSprites::Get("ReceiptPaper");
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->border.x, 0.0f);
  EXPECT_EQ(paper->border.z, 0.0f);
  EXPECT_GT(paper->border.y, 0.0f);
  EXPECT_GT(paper->border.w, 0.0f);
  EXPECT_EQ(paper->texture->width(), 800);
}
