// The praise banner: its twenty assets load by address and count even when one fails; the
// strongest praise shows the eighth pictures with the fourth jingle and closes itself; a
// banner asked for before the assets are in is skipped without leaving an overlay behind.
#include <gtest/gtest.h>

#include "game/kitchen/rewards/attaboy.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_loader.h"
#include "rewards_fixture.h"
#include "zenn/popups.h"

using game::Attaboy;

namespace {

class AttaboyTest : public rewards_test::RewardsTest {
 protected:
  void LoadAll() {
    Attaboy::LoadImages();
    for (int i = 0; i < 60 && !Attaboy::allLoaded; ++i) driver->Frame();
    ASSERT_TRUE(Attaboy::allLoaded);
  }
  void Praise(int intensity) {
    auto a = std::make_shared<Attaboy>();
    a->intensity = intensity;
    Zenn::PopupManager::AddToQueue(a);
  }
};

}  // namespace

TEST_F(AttaboyTest, LoadsItsTwentyAssetsByAddressAndSaysSoOnce) {
  platform::LogCapture log;
  LoadAll();
  for (int i = 0; i < Attaboy::kLevels; ++i) {
    ASSERT_TRUE(Attaboy::attaboys[i]) << i;
    ASSERT_TRUE(Attaboy::gradients[i]) << i;
    EXPECT_EQ(Attaboy::attaboys[i]->name, "Attaboy" + std::to_string(i));
    EXPECT_EQ(Attaboy::gradients[i]->name, "AttaboyGradient" + std::to_string(i));
  }
  for (int i = 0; i < Attaboy::kSounds; ++i) {
    ASSERT_TRUE(Attaboy::soundEffects[i]) << i;
    EXPECT_EQ(Attaboy::soundEffects[i]->name, "Win" + std::to_string(i));
  }
  EXPECT_EQ(log.Count("All attaboys loaded"), 1);
  EXPECT_EQ(log.Count("Attaboys: "), 1);
  Attaboy::LoadImages();  // started once only
  driver->Frames(5);
  EXPECT_EQ(log.Count("All attaboys loaded"), 1);
}

TEST_F(AttaboyTest, IntensitySevenShowsTheEighthPicturesWithTheFourthJingleAndClosesItself) {
  LoadAll();
  Praise(7);
  Open(0.0f);
  auto* a = dynamic_cast<Attaboy*>(current());
  ASSERT_TRUE(a && a->window);
  auto images = a->Images();
  ASSERT_GE(images.size(), 2u);
  EXPECT_EQ(images[0]->sprite, Attaboy::gradients[7]);
  EXPECT_EQ(images[1]->sprite, Attaboy::attaboys[7]);
  EXPECT_TRUE(a->noBackground);
  EXPECT_EQ(a->animationType, Zenn::PopupManager::AnimationType::none);
  auto sounds = Playing();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Win3"), sounds.end());
  // The word springs up while the band glows, then both go and the banner closes.
  driver->RunSeconds(0.5f);
  EXPECT_NEAR(images[1]->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(images[0]->alpha(), 1.0f, 1e-4f);
  driver->RunSeconds(0.6f);
  EXPECT_TRUE(Zenn::PopupManager::IsClosing());
  UntilClosed();
  EXPECT_FALSE(Zenn::PopupManager::PopupShowing());
}

TEST_F(AttaboyTest, ABannerBeforeTheAssetsAreInIsSkippedAndBlocksNothing) {
  platform::LogCapture log;
  Praise(3);
  driver->Frames(3);
  EXPECT_FALSE(manager()->popupContainer);
  EXPECT_FALSE(Zenn::PopupManager::PopupShowing());
  EXPECT_EQ(log.Count("Error - "), 0);
  // The screen is free: the next popup shows and takes its taps as usual.
  bool clicked = false;
  auto ok = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
  ok->message = "Hello";
  ok->clickAction = [&] { clicked = true; };
  Zenn::PopupManager::AddToQueue(ok);
  Open();
  ASSERT_EQ(current(), ok.get());
  ASSERT_FALSE(current()->Buttons().empty());
  Tap(CentreOf(current()->Buttons()[0]->gameObject()));
  EXPECT_TRUE(clicked);
}

TEST_F(AttaboyTest, AFailedLoadStillCountsAndItsPictureIsLeftOutRatherThanDrawnAsABox) {
  // A painter that comes back with nothing, as a broken asset would.
  platform::SpriteLoader::Register("Attaboy5", [] { return std::shared_ptr<platform::Sprite>(); });
  platform::LogCapture log;
  LoadAll();
  EXPECT_FALSE(Attaboy::attaboys[5]);
  EXPECT_EQ(log.Count("Error - no sprite at address Attaboy5"), 1);
  Praise(5);
  Open(0.0f);
  auto images = current()->Images();
  ASSERT_GE(images.size(), 2u);
  EXPECT_FALSE(images[1]->enabled());
  EXPECT_TRUE(images[0]->enabled());
  UntilClosed();
  EXPECT_FALSE(Zenn::PopupManager::PopupShowing());
  // Put the painter back for the tests that follow.
  platform::SpriteLoader::Unregister("Attaboy5");
  game::RewardPictures::RegisterPraisePainters();
}
