/*
 * Keeps one catalogue of named pictures with the functions that paint them, and brings each
 * picture into UiSprites by one of two paths. The background path waits for the first scene and
 * its pending asset loads, then registers each painter with SpriteLoader and requests it by name,
 * and the result ends in Arrived. The direct path, EnsureReady, calls the painters itself for
 * names still missing. Both share one State, whose ready set lets the first sprite of a name win
 * and drops a later one. The praise pictures stay outside the catalogue: only their painters are
 * registered.
 */
#include "game/kitchen/rewards/pictures/reward_pictures.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "game/kitchen/rewards/pictures/grade_badges.h"
#include "game/kitchen/rewards/pictures/lettering.h"
#include "game/kitchen/rewards/pictures/pizza_pictures.h"
#include "game/kitchen/rewards/pictures/praise_pictures.h"
#include "game/kitchen/rewards/pictures/receipt_pictures.h"
#include "game/kitchen/rewards/pictures/stamp_pictures.h"
#include "platform/assets/addressables.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/ui_sprites.h"
#include "zenn/co.h"

namespace game {
namespace {

using platform::Sprite;
using RewardArt::Mask;
using Painter = std::function<std::shared_ptr<Sprite>()>;

struct Entry {
  std::string name;
  Painter paint;
};

// entries and names grow together, in the same order, and are not changed once the catalogue is
// built. A name enters ready only after its sprite has gone to UiSprites.
struct State {
  std::vector<Entry> entries;
  std::vector<std::string> names;
  std::set<std::string> ready;
  // Each flag is set as its step begins and is not cleared again, which makes a repeated call
  // return at once.
  bool catalogued = false, started = false, hooked = false;
};

State& S() {
  static State s;
  return s;
}

// The position in each array is the number handed to the painter, so reordering changes which
// picture a name gets. The loops in Catalogue and the clamps below repeat the array sizes.
const char* kPizzas[] = {"RewardPizzaRaw", "RewardPizzaGood", "RewardPizzaPerfect"};
const char* kGrades[] = {"GradePerfect", "GradeGreat", "GradeGood", "GradeOk", "GradePoor"};
const char* kGradeWords[] = {"PERFECT!", "GREAT", "GOOD", "OK", "POOR"};
const char* kStamps[] = {"OrderStamp0", "OrderStamp1", "OrderStamp2", "OrderStamp3", "OrderStamp4"};

std::shared_ptr<const Mask> Word(const std::string& text, int px, float maxWidth, int padding, float trackingEm = 0.0f) {
  return std::make_shared<const Mask>(RewardArt::RasteriseWordToFit(text, px, maxWidth, padding, trackingEm));
}

// Makes a new, thicker mask and leaves the given one as it was; m must not be null.
std::shared_ptr<const Mask> Bold(std::shared_ptr<const Mask> m, float pixels) {
  return std::make_shared<const Mask>(RewardArt::Embolden(*m, pixels));
}

// The list of pictures with their painters; the letters are rasterised here (main thread)
// so that the painters themselves can run anywhere.
void Catalogue() {
  State& s = S();
  if (s.catalogued) return;
  s.catalogued = true;
  auto add = [&s](std::string name, Painter paint) {
    // The name is copied here before the next line moves it away; the other way round the list
    // would receive a moved-from string.
    s.names.push_back(name);
    s.entries.push_back({std::move(name), std::move(paint)});
  };
  for (int q = 0; q < 3; ++q) add(kPizzas[q], [q] { return RewardArt::PaintPizza(q, kPizzas[q]); });
  add("RewardBurst", [] { return RewardArt::PaintBurst("RewardBurst"); });
  for (int g = 0; g < 5; ++g) {
    // The mask is held by a shared pointer that the painter captures, so it lives as long as the
    // painter and is not duplicated when the painter is copied.
    auto word = Word(kGradeWords[g], RewardArt::kBadgeWordPixels, RewardArt::kBadgeWordWidth, 12, 0.04f);
    add(kGrades[g], [g, word] { return RewardArt::PaintGradeBadge(*word, g, kGrades[g]); });
  }
  add("ReceiptPaper", [] { return RewardArt::PaintReceiptPaper("ReceiptPaper"); });
  add("ReceiptStar", [] { return RewardArt::PaintStar(true, "ReceiptStar"); });
  add("ReceiptStarSlot", [] { return RewardArt::PaintStar(false, "ReceiptStarSlot"); });
  auto vip = Bold(Word("VIP", 100, 210.0f, 8, 0.10f), 4.0f);
  add("ReceiptVip", [vip] {
    return RewardArt::PaintInkStamp(*vip, {0.62f, 0.16f, 0.72f, 0.9f}, 300, 160, "ReceiptVip");
  });
  auto lost = Bold(Word("LOST", 56, 160.0f, 6, 0.12f), 2.5f);
  add("ReceiptLost", [lost] {
    return RewardArt::PaintInkStamp(*lost, {0.86f, 0.16f, 0.14f, 0.9f}, 220, 96, "ReceiptLost");
  });
  // One mask serves all five stamps, although PaintOrderStamp only draws it on the last one.
  auto stampVip = Bold(Word("VIP", 46, 96.0f, 5, 0.08f), 2.5f);
  for (int i = 0; i < 5; ++i)
    add(kStamps[i], [i, stampVip] { return RewardArt::PaintOrderStamp(i, *stampVip, kStamps[i]); });
  add("OrderStamper", [] { return RewardArt::PaintStamper("OrderStamper"); });
  add("StampSlot", [] { return RewardArt::PaintStampSlot(false, "StampSlot"); });
  add("StampSlotVip", [] { return RewardArt::PaintStampSlot(true, "StampSlotVip"); });
}

void Arrived(const std::string& name, std::shared_ptr<Sprite> sprite) {
  State& s = S();
  // A null sprite leaves the name out of ready, so a later EnsureReady still paints it. A second
  // sprite for the same name is dropped, so windows keep the one registered first.
  if (!sprite || s.ready.count(name)) return;
  platform::UiSprites::Register(name, std::move(sprite));
  s.ready.insert(name);
}

}  // namespace

const std::vector<std::string>& RewardPictures::Names() {
  Catalogue();
  return S().names;
}

// Out-of-range numbers fall to the nearest end: -1 gives the first picture and 7 the last.
const char* RewardPictures::PizzaPicture(int q) { return kPizzas[std::clamp(q, 0, 2)]; }
const char* RewardPictures::GradePicture(int g) { return kGrades[std::clamp(g, 0, 4)]; }
const char* RewardPictures::StampPicture(int i) { return kStamps[std::clamp(i, 0, 4)]; }

void RewardPictures::LoadAfterFirstScene() {
  State& s = S();
  if (s.hooked) return;
  s.hooked = true;
  // The listener stays hooked for later scene loads, so this shared flag makes it act on the first
  // one alone.
  auto done = std::make_shared<bool>(false);
  platform::SceneManager::OnSceneLoaded([done](const std::string&) {
    if (*done) return;
    *done = true;
    // Behind whatever the first scene asked for (its sections, characters, sounds): nothing
    // shows these pictures in the first seconds.
    Zenn::Co::WaitUntil([] { return platform::Addressables::pendingCount() == 0; })
        ->Then([] { StartLoading(); })
        ->Unscaled();
  });
}

void RewardPictures::StartLoading() {
  State& s = S();
  if (s.started) return;
  s.started = true;
  Catalogue();
  platform::SpriteLoader::Install();
  for (const Entry& e : s.entries) {
    // Pictures that EnsureReady has already painted are not painted a second time.
    if (s.ready.count(e.name)) continue;
    platform::SpriteLoader::Register(e.name, e.paint);
    // The callback may run after this loop has ended, so it keeps its own copy of the name.
    std::string name = e.name;
    platform::Addressables::LoadAssetAsync<Sprite>(name, [name](platform::AsyncHandle<Sprite>& h) {
      Arrived(name, h.result);
    });
  }
}

// Blocks while it paints, but costs only lookups once everything is ready. A picture still being
// painted in the background is painted here as well, and Arrived then ignores the late copy.
void RewardPictures::EnsureReady() {
  Catalogue();
  for (const Entry& e : S().entries)
    if (!S().ready.count(e.name)) Arrived(e.name, e.paint());
}

void RewardPictures::RegisterPraisePainters() {
  platform::SpriteLoader::Install();
  for (int i = 0; i < RewardArt::kPraiseLevels; ++i) {
    std::string wordName = "Attaboy" + std::to_string(i), bandName = "AttaboyGradient" + std::to_string(i);
    // Checked before the word is rasterised, so repeated calls skip that work too.
    if (!platform::SpriteLoader::Has(wordName)) {
      auto word = Word(RewardArt::PraiseWord(i), RewardArt::kPraiseWordPixels, RewardArt::kPraiseWordWidth,
                       RewardArt::kPraisePadding);
      platform::SpriteLoader::Register(wordName, [i, word, wordName] { return RewardArt::PaintPraiseWord(*word, i, wordName); });
    }
    if (!platform::SpriteLoader::Has(bandName))
      platform::SpriteLoader::Register(bandName, [i, bandName] { return RewardArt::PaintPraiseGradient(i, bandName); });
  }
}

int RewardPictures::readyCount() { return static_cast<int>(S().ready.size()); }

}  // namespace game
