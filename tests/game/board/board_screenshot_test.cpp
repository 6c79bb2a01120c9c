// The order board and the shop through the GL renderer (offscreen), at the moments people
// should look at: four cards with one impossible and one selected (the details panel open), the
// VIP board, a card shrinking away, the shop with affordable and unaffordable offers, sold-out
// ladders, the tutorial's shop, the focus ring on a card and on a shop item, every shop picture, the twenty customers in all nine poses on
// one sheet, and the edges: a board growing in and being left, no money and a fortune, every
// ladder bought. Pictures go to <build>/screenshots/; the checks read them back.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/board/order_button.h"
#include "game/data/data_test_env.h"
#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/desktop/focus_ring_pixels.h"
#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "game/ride/road/level_builder.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "game/shop/item_icons.h"
#include "game/shop/shop.h"
#include "game/shop/shop_item.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/prefab.h"
#include "platform/render_gl_fixture.h"
#include "platform/input/keyboard.h"
#include "platform/ui/ui.h"
#include "zenn/controls.h"
#include "zenn/focus_navigator.h"
#include "zenn/edge_helpers_textures.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

using namespace platform;
using game::Orders;
using game::SaveData;
using game::Shop;
using render_test::Picture;
using Zenn::PopupManager;
using T = game::Pizza::Type;

namespace {

// The margins keep greys out: all three channels must be apart, not merely unequal. (92, 184, 104)
// passes, since 184 exceeds 92 + 25 and 104 + 15.
bool Greenish(glm::ivec3 c) { return c.g > c.r + 25 && c.g > c.b + 15; }
bool Reddish(glm::ivec3 c) { return c.r > c.g + 40 && c.r > c.b + 30; }

// Gives every test a backdrop with the interface drawn over it and a save of its own. A test edits
// the profile, opens a popup, taps it through the input system and then checks the pixels of the
// saved picture. Time for the orders comes from now_, so cards expire only when a test moves it.
class BoardShot : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // The base set-up may skip the test. Nothing below has been touched then, and TearDown asks
    // the same question before it undoes anything.
    if (IsSkipped()) return;
    saveDir_ = game_test::FreshTempDir("board-shot");
    // The directory changes before the reload, so the profile is read from an empty folder and not
    // from the player's own save.
    PlayerPrefs::SetDirectory(saveDir_);
    SaveData::Reload();
    game::LevelInfo::Reload();
    Orders::currentOrder.reset();
    Orders::playedLayouts.clear();
    // A fixed seed makes random choices come out the same from run to run, so the pictures can be
    // compared.
    Random::InitState(77u);
    Zenn::Transition::Reset();
    EventSystem::Reset();
    UiSystem::Install();
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    Addressables::SetDeterministic(true);
    // The orders read their time from this fixture. The lambda holds a pointer to it, which is why
    // TearDown clears the clock.
    Orders::clock = [this] { return now_; };
    // Requests for road sections are swallowed and their callback is never called, so no section
    // arrives in the middle of a shot.
    game::LevelBuilder::SetLoadRequest([](const std::string&, std::function<void(game::SectionTemplateLoad)>) {});
    SceneManager::Register("Street", [] { game::BuildPresentationBackdrop(false); });
    SceneManager::Register("Tutorial", [] { game::BuildPresentationBackdrop(true); });
    SceneManager::LoadSceneNow("Street");
    PopupManager::Initialise();
    // Loading the characters takes some frames, and the portraits need them. The wait is limited
    // to ten frames.
    game::Characters::LoadCharacters();
    for (int i = 0; i < 10 && !game::Characters::allLoaded(); ++i) driver_->Frame();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      game::LevelBuilder::SetLoadRequest({});
      game::LevelBuilder::ResetLoadState();
      game::Characters::Reset();
      Orders::clock = nullptr;
      Orders::instance.reset();
      Shop::instance.reset();
      UiSystem::Uninstall();
      Zenn::Transition::Reset();
      Addressables::SetDeterministic(false);
      window_->SetSize(540, 960);
      Screen::SetSize(540, 960);
      // The profile is reloaded while the preferences still point at the temporary folder; only
      // then does the directory go back to the default one.
      SaveData::Reload();
      PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
      std::error_code ec;
      // With an error code the removal reports failure instead of throwing, so a leftover folder
      // cannot fail the test.
      std::filesystem::remove_all(saveDir_, ec);
    }
    GlScene::TearDown();
  }
  // The window and the Screen must change together: one sets the size of the picture, the other
  // the size the interface is laid out for.
  void Size(int w, int h) {
    window_->SetSize(w, h);
    Screen::SetSize(w, h);
  }
  // Places an order for a number of equal pizzas in a slot, replacing what was there. It expires
  // the given number of seconds after now_: slot 2 with the default life gets id 42 and runs out
  // at 2150.
  std::shared_ptr<SaveData::Order> Put(int slot, int count, T type, std::vector<std::string> road, int customer,
                                       double life = 150.0) {
    auto o = std::make_shared<SaveData::Order>(std::vector<T>(static_cast<size_t>(count), type));
    o->levelPieceIds = std::move(road);
    o->customerId = customer;
    o->orderId = 40 + slot;
    o->expiryTime = static_cast<float>(now_ + life);
    SaveData::profile().orders[static_cast<size_t>(slot)] = o;
    return o;
  }
  // Waits up to 120 frames for a window that is not closing, then 0.8 seconds more so that taps
  // and pixels meet it at rest. If no window comes it returns all the same, so callers check the
  // popup's instance themselves.
  void Open(std::shared_ptr<PopupManager::Popup> popup) {
    PopupManager::AddToQueue(std::move(popup));
    for (int i = 0; i < 120 && !(PopupManager::instance()->window && !PopupManager::IsClosing()); ++i) driver_->Frame();
    driver_->RunSeconds(0.8f);
  }
  void CloseAll() {
    // The queue is emptied first, or closing this popup could bring up the next one. The wait ends
    // when the container is gone, so the next Open starts from an empty screen.
    PopupManager::instance()->popupQueue.clear();
    PopupManager::Close();
    for (int i = 0; i < 120 && PopupManager::instance()->popupContainer; ++i) driver_->Frame();
  }
  // Presses and lifts a finger at the object's centre, with a frame after each so that the
  // interface sees both. The touch goes to whatever lies on top at that point, so a covered object
  // is not tapped.
  void Tap(GameObject* go) {
    auto c = GetRectTransform(go)->GetWorldCorners();
    glm::vec2 p((c[0] + c[2]) * 0.5f);
    Input::FeedPointerDown(p);
    driver_->Frame();
    Input::FeedPointerUp(p);
    driver_->Frame();
  }
  // Opposite corners give the centre in screen pixels, cut down to whole numbers. The same
  // coordinates are used to read the picture.
  glm::ivec2 CentreOf(GameObject* go) {
    auto c = GetRectTransform(go)->GetWorldCorners();
    return glm::ivec2((c[0] + c[2]) * 0.5f);
  }
  Picture ShootAndLoad(const std::string& name) {
    Shoot(name);
    return render_test::LoadShot(name);
  }
  // A typical mid-game board: two possible orders, one too big for the trailers.
  void MidGameBoard() {
    SaveData::profile().money = 163.0f;
    SaveData::profile().trailerItemsPurchased = 2;
    SaveData::profile().ingredientItemsPurchased = 1;
    Put(0, 4, T::pepperoni, {"c7", "ce"}, 3);
    // With 61 seconds this card runs out long before the others, which have at least 150; the test
    // of the shrinking card relies on that.
    Put(1, 2, T::margherita, {"g10", "ge"}, 11, 61.0);
    Put(2, 3, T::pepperoni, {"w9", "we"}, 6);
    Put(3, 9, T::margherita, {"c16", "ce"}, 14, 520.0);  // more than five: impossible
  }

  // Seconds of the orders' clock. It stands still unless a test adds to it, so the remaining times
  // do not depend on how long a shot takes.
  double now_ = 2000.0;
  std::filesystem::path saveDir_;
};

}  // namespace

TEST_F(BoardShot, FourCardsOneImpossibleOneSelectedAtEverySize) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{540, 960}, Case{1080, 1920}, Case{1280, 720}}) {
    const std::string suffix = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(suffix);
    Size(c.w, c.h);
    MidGameBoard();
    Open(std::make_shared<Orders>());
    // The instance is a weak pointer, so the lock yields nothing if the board did not open or has
    // already gone.
    auto board = Orders::instance.lock();
    ASSERT_TRUE(board);
    Picture before = ShootAndLoad("board_four_cards_" + suffix);
    ASSERT_EQ(before.width, c.w);
    // A blank or barely drawn picture would have only a handful of colours.
    EXPECT_GE(before.DistinctColours(), 40);
    // The possible cards are green, the impossible one red, each behind its portrait.
    for (int i = 0; i < 4; ++i) {
      GameObject* band = board->orderButtons[static_cast<size_t>(i)]->gameObject->transform().Find("Band")->gameObject();
      auto r = GetRectTransform(band)->GetWorldCorners();
      // Eight percent in from the band's left edge, at half its height. For a band from 20 to 520
      // that is x = 60.
      glm::ivec2 p(static_cast<int>(r[0].x + (r[2].x - r[0].x) * 0.08f), static_cast<int>((r[0].y + r[2].y) * 0.5f));
      glm::ivec3 colour = before.At(p.x, p.y);
      if (i == 3) EXPECT_TRUE(Reddish(colour)) << "card " << i << " " << colour.r << "," << colour.g << "," << colour.b;
      else EXPECT_TRUE(Greenish(colour)) << "card " << i << " " << colour.r << "," << colour.g << "," << colour.b;
    }
    // Portraits are drawn: the frame's middle is not the frame's plain colour.
    int drawn = 0;
    // The frame's colour is scaled from 0..1 to 0..255 and compared with the pixel at the
    // portrait's middle. A distance above 30 counts as drawn, and the comparison adds 1 or 0.
    for (auto& card : board->orderButtons) {
      glm::ivec2 p = CentreOf(card->avatarIcon->gameObject());
      glm::vec4 f = card->frame()->color;
      glm::ivec3 plain(f.r * 255, f.g * 255, f.b * 255), seen = before.At(p.x, p.y);
      drawn += glm::length(glm::vec3(seen - plain)) > 30.0f;
    }
    // Three of the four are enough, so one portrait whose middle happens to come close to its
    // frame's colour does not fail the test.
    EXPECT_GE(drawn, 3) << "portraits missing";

    // The impossible card can be selected too. The tap on card 1 afterwards moves the selection
    // without closing the board in between.
    Tap(board->orderButtons[3]->gameObject.get());
    driver_->RunSeconds(0.6f);
    Picture selected = ShootAndLoad("board_selected_impossible_" + suffix);
    Tap(board->orderButtons[1]->gameObject.get());
    driver_->RunSeconds(0.6f);
    Picture details = ShootAndLoad("board_details_" + suffix);
    EXPECT_TRUE(board->itemDetails->activeInHierarchy());
    // The lower accept button is up, green, beside the shop button.
    auto r = GetRectTransform(board->lowerAcceptButton->gameObject())->GetWorldCorners();
    // Above the label, in the middle.
    glm::ivec2 at(static_cast<int>((r[0].x + r[2].x) * 0.5f), static_cast<int>(r[0].y + (r[2].y - r[0].y) * 0.88f));
    glm::ivec3 accept = details.At(at.x, at.y);
    EXPECT_TRUE(Greenish(accept)) << accept.r << "," << accept.g << "," << accept.b << " at " << at.x << "," << at.y;
    CloseAll();
    // The slots are emptied only after the board has closed, and the next size fills them afresh.
    SaveData::profile().orders.fill(nullptr);
  }
}

TEST_F(BoardShot, TheFocusRingOnACardAndOnAShopItem) {
  using focus_ring_test::Pixels;
  using focus_ring_test::RingAround;
  using Zenn::FocusNavigator;
  // The navigator is shared by the whole program, so the test remembers whether it was there
  // before and removes it at the end only if it was not.
  const bool wasInstalled = FocusNavigator::installed();
  FocusNavigator::Install();
  Zenn::Controls::Reset();
  // A key goes down and up with a frame after each, so that every call is a separate press and not
  // one key held down.
  auto hit = [&](Key k) {
    Keyboard::FeedKeyDown(k);
    driver_->Frame();
    Keyboard::FeedKeyUp(k);
    driver_->Frame();
  };
  // Presses Tab until the button has the focus, at most 16 times, and reports whether it got
  // there. This way the test does not depend on the order in which the focus travels.
  auto tabTo = [&](Button* b) {
    for (int i = 0; i < 16 && FocusNavigator::focused() != b; ++i) hit(Key::Tab);
    return FocusNavigator::focused() == b;
  };
  MidGameBoard();
  Open(std::make_shared<Orders>());
  auto board = Orders::instance.lock();
  ASSERT_TRUE(board);
  hit(Key::Tab);
  ASSERT_TRUE(tabTo(board->orderButtons[2]->button.get()));
  driver_->RunSeconds(0.3f);
  Picture cards = ShootAndLoad("focus_ring_board_card_540x960");
  // The ring is measured in the picture within 8 pixels of the card. The same count round a
  // neighbouring card must stay under a tenth of it: with 400 here, fewer than 40 there. This
  // shows that the ring is round the focused card alone.
  const int around = RingAround(cards, Pixels(board->orderButtons[2]->gameObject.get()), 8.0f);
  EXPECT_GT(around, 300) << "the ring round the third card";
  EXPECT_LT(RingAround(cards, Pixels(board->orderButtons[1]->gameObject.get()), 8.0f), around / 10);
  CloseAll();

  SaveData::profile().money = 60.0f;
  Open(std::make_shared<Shop>());
  auto shop = Shop::instance.lock();
  ASSERT_TRUE(shop);
  hit(Key::Tab);
  ASSERT_TRUE(tabTo(shop->items[1].button.get()));
  driver_->RunSeconds(0.3f);
  Picture items = ShootAndLoad("focus_ring_shop_item_540x960");
  const int aroundItem = RingAround(items, Pixels(shop->items[1].button->gameObject()), 8.0f);
  EXPECT_GT(aroundItem, 200) << "the ring round the oven";
  EXPECT_LT(RingAround(items, Pixels(shop->items[3].button->gameObject()), 8.0f), aroundItem / 10);
  CloseAll();
  if (!wasInstalled) FocusNavigator::Uninstall();
  Zenn::Controls::Reset();
}

TEST_F(BoardShot, TheVipBoard) {
  // With nine orders completed the board shows a single VIP card in place of the usual four.
  SaveData::profile().ordersCompleted = 9;
  SaveData::profile().money = 420.0f;
  SaveData::profile().trailerItemsPurchased = 2;
  Open(std::make_shared<Orders>());
  Picture pic = ShootAndLoad("board_vip_540x960");
  EXPECT_GE(pic.DistinctColours(), 40);
  auto board = Orders::instance.lock();
  ASSERT_EQ(board->orderButtons.size(), 1u);
  // 150 pixels to the right of the price's centre the band is clear of the digits. The distance is
  // in pixels and suits the 540x960 shot; another size would need another one.
  glm::ivec2 at = CentreOf(board->orderButtons[0]->price->gameObject()) + glm::ivec2(150, 0);
  glm::ivec3 band = pic.At(at.x, at.y);
  EXPECT_TRUE(Greenish(band)) << band.r << "," << band.g << "," << band.b;
}

TEST_F(BoardShot, AnExpiringCardMidShrink) {
  MidGameBoard();
  Open(std::make_shared<Orders>());
  auto board = Orders::instance.lock();
  // One second past the life of card 1, while the others still have time left.
  now_ += 62.0;  // card 1 runs out
  driver_->Frames(9);  // half the shrink
  // The bounds are wide because only being in mid-shrink matters: a card that has not started has
  // scale 1, and one that has finished is near 0.
  float scale = board->orderButtons[1]->gameObject->transform().localScale().x;
  EXPECT_GT(scale, 0.2f);
  EXPECT_LT(scale, 0.9f);
  Picture pic = ShootAndLoad("board_expiring_mid_shrink_540x960");
  EXPECT_GE(pic.DistinctColours(), 40);
  driver_->RunSeconds(0.6f);
  ShootAndLoad("board_empty_card_540x960");
  // The card itself stays on the board after the shrink and shows the text for an empty slot.
  EXPECT_EQ(board->orderButtons[1]->price->text, Orders::OrderButton::kEmptyText);
}

TEST_F(BoardShot, TheShopWithAffordableAndUnaffordableOffers) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1280, 720}}) {
    const std::string suffix = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(suffix);
    Size(w, h);
    SaveData::profile().trailerItemsPurchased = 1;
    SaveData::profile().money = 60.0f;  // pepperoni (20) and the 250m range (30), not the trailer or oven
    Open(std::make_shared<Shop>());
    auto shop = Shop::instance.lock();
    ASSERT_TRUE(shop);
    driver_->RunSeconds(0.2f);  // the pictures arrive
    Picture pic = ShootAndLoad("shop_affordable_" + suffix);
    EXPECT_GE(pic.DistinctColours(), 40);
    // Reads a slot's background six percent in from its left edge at half height, beside the
    // picture and the texts.
    auto bg = [&](size_t i) {
      GameObject* slot = shop->items[i].container.get();
      auto r = GetRectTransform(slot)->GetWorldCorners();
      return pic.At(static_cast<int>(r[0].x + (r[2].x - r[0].x) * 0.06f), static_cast<int>((r[0].y + r[2].y) * 0.5f));
    };
    // Each offer is coloured by its own price against the whole purse. Pepperoni and the range
    // together cost 50, but being able to buy both is not what the colour says.
    EXPECT_TRUE(Reddish(bg(0)));
    EXPECT_TRUE(Reddish(bg(1)));
    EXPECT_TRUE(Greenish(bg(2)));
    EXPECT_TRUE(Greenish(bg(3)));
    Tap(shop->items[2].button->gameObject());
    driver_->RunSeconds(0.6f);
    ShootAndLoad("shop_details_" + suffix);
    EXPECT_TRUE(shop->itemDetails->activeInHierarchy());
    CloseAll();
  }
}

TEST_F(BoardShot, SoldOutLaddersAndTheTutorialsShop) {
  SaveData::profile().trailerItemsPurchased = 6;
  SaveData::profile().ingredientItemsPurchased = 4;
  // Unlike the trailers and ingredients, the oven is only partway here: the last test in the file
  // needs four purchases for a finished oven ladder.
  SaveData::profile().ovenItemsPurchased = 2;
  SaveData::profile().money = 700.0f;
  Open(std::make_shared<Shop>());
  driver_->RunSeconds(0.2f);
  Picture sold = ShootAndLoad("shop_sold_out_540x960");
  EXPECT_GE(sold.DistinctColours(), 30);
  CloseAll();

  SaveData::Reload();
  SaveData::profile().trailerItemsPurchased = 0;
  // The shop behaves differently in the tutorial, so the scene must be in place before the shop
  // opens.
  SceneManager::LoadSceneNow("Tutorial");
  Open(std::make_shared<Shop>());
  driver_->RunSeconds(0.2f);
  Picture tutorial = ShootAndLoad("shop_tutorial_540x960");
  EXPECT_GE(tutorial.DistinctColours(), 30);
  auto shop = Shop::instance.lock();
  // In the tutorial the way to close the shop is hidden.
  EXPECT_FALSE(shop->closeContainer()->activeInHierarchy());
}

TEST_F(BoardShot, EveryShopPictureOnOneSheet) {
  // The division rounds up so that a last, partly filled row still gets its space: 16 pictures in
  // 5 columns would need (16 + 4) / 5 = 4 rows.
  const int cell = 192, cols = 5, rows = (game::ItemIcons::kCount + cols - 1) / cols;
  Texture sheet(cols * cell, rows * cell);
  // An opaque green goes under everything first, since the pictures have transparent parts and are
  // blended over what is already there.
  for (size_t k = 0; k < sheet.pixels().size(); k += 4) {
    sheet.pixels()[k] = 92, sheet.pixels()[k + 1] = 184, sheet.pixels()[k + 2] = 104, sheet.pixels()[k + 3] = 255;
  }
  for (int id = 0; id < game::ItemIcons::kCount; ++id) {
    auto icon = game::ItemIcons::Paint(id, cell);
    ASSERT_TRUE(icon) << id;
    int opaque = 0;
    // Rows of pixels count from the bottom, so the row is turned round to put picture 0 at the top
    // left. With four rows, picture 7 lands in column 2 at height (4 - 1 - 1) * 192 = 384.
    const int x0 = (id % cols) * cell, y0 = (rows - 1 - id / cols) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const uint8_t* s = &icon->pixels()[(static_cast<size_t>(y) * cell + x) * 4];
        uint8_t* d = &sheet.pixels()[(static_cast<size_t>(y0 + y) * sheet.width() + x0 + x) * 4];
        float a = s[3] / 255.0f;
        opaque += s[3] > 200;
        // Ordinary blending by the picture's alpha: at one half, 200 over 92 becomes 146.
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(s[k] * a + d[k] * (1.0f - a));
      }
    // At least an eighth of the cell must be nearly opaque, which is 4608 of 36864 pixels.
    EXPECT_GT(opaque, cell * cell / 8) << "item" << id << " is nearly empty";
  }
  EXPECT_TRUE(Zenn::ExtensionMethods::SaveTextureAsPNG(sheet, std::string(PIZZA_BUILD_DIR) + "/screenshots/shop_item_icons.png"));
}

TEST_F(BoardShot, TheTwentyCustomersInAllNinePoses) {
  // Through the board's own rig: each portrait drawn once, baked, and laid on a sheet over a
  // card's colour.
  const int cell = 128, gap = 4, cols = game::Avatar::kPoseCount, rows = game::Characters::kCount;
  // The gap runs between the cells and along all four edges, hence the one extra. Nine poses make
  // 9 * 132 + 4 = 1192 pixels across.
  Texture sheet(cols * (cell + gap) + gap, rows * (cell + gap) + gap);
  for (size_t k = 0; k < sheet.pixels().size(); k += 4) {
    sheet.pixels()[k] = 58, sheet.pixels()[k + 1] = 46, sheet.pixels()[k + 2] = 40, sheet.pixels()[k + 3] = 255;
  }
  int blank = 0;
  for (int c = 0; c < rows; ++c)
    for (int p = 0; p < cols; ++p) {
      auto* image = GameObject::Create("Portrait")->AddComponent<RawImage>();
      // Every rig stands 100 units from the one before, so no portrait catches a neighbour in its
      // view.
      game::Avatar* rig = game::Avatar::Create({100.0f * (c * cols + p + 1), -500.0f, 0.0f});
      ASSERT_TRUE(rig);
      rig->Load(game::Characters::characters[static_cast<size_t>(c)], p, image);
      // The rig needs frames to draw the portrait and bake it. Until then the image may still show
      // a render target, whose pixels cannot be read here, so the next line insists on a plain
      // texture.
      driver_->Frames(2);
      ASSERT_TRUE(image->texture && !image->texture->isRenderTarget);
      const Texture& t = *image->texture;
      glm::vec4 bg = game::Orders::OrderButton::FrameColour(c, 3 + p);
      int covered = 0;
      // As on the shop's sheet the rows are turned round: the first customer starts at 2644 - 4 -
      // 132 + 4 = 2512 and so ends one gap below the top edge.
      const int x0 = gap + p * (cell + gap), y0 = sheet.height() - gap - (c + 1) * (cell + gap) + gap;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          // Two by two pixels of the portrait become one on the sheet. Colours are weighted by
          // alpha before they are averaged; otherwise the hidden colour of clear pixels would
          // bleed into the edges. One opaque pixel of 200 among three clear ones gives 50 at alpha
          // 0.25.
          glm::vec4 s(0.0f);
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              const uint8_t* q = &t.pixels()[(static_cast<size_t>(y * 2 + dy) * t.width() + x * 2 + dx) * 4];
              float a = q[3] / 255.0f;
              s += glm::vec4(q[0] * a, q[1] * a, q[2] * a, a);
            }
          s /= 4.0f;
          covered += s.a > 0.5f;
          uint8_t* d = &sheet.pixels()[(static_cast<size_t>(y0 + y) * sheet.width() + x0 + x) * 4];
          // The colour already carries its alpha, so only the background is scaled, by what the
          // portrait leaves uncovered. The limit of 255 keeps the conversion to a byte in range.
          for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::min(255.0f, s[k] + bg[k] * 255.0f * (1.0f - s.a)));
        }
      // A portrait that covers less than a sixth of its cell counts as blank. The count is checked
      // after the loop, so one message speaks for the whole sheet.
      blank += covered < cell * cell / 6;
      GameObject::Destroy(image->gameObject());
    }
  EXPECT_EQ(blank, 0) << "portraits with next to nothing drawn";
  EXPECT_TRUE(
      Zenn::ExtensionMethods::SaveTextureAsPNG(sheet, std::string(PIZZA_BUILD_DIR) + "/screenshots/portraits_sheet.png"));
}

TEST_F(BoardShot, EnteringLeavingAnEmptyPurseAFortuneAndEveryLadderBought) {
  // Accepting an order leads away from the street, so a plain backdrop is registered for the scene
  // that follows.
  SceneManager::Register("OvenQuick", [] { game::BuildPresentationBackdrop(false); });
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    const std::string suffix = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(suffix);
    Size(w, h);
    // No money: the board growing in, open, then left by accepting (both taps of a card).
    SaveData::profile().money = 0.0f;
    SaveData::profile().trailerItemsPurchased = 1;
    // The helper Open is not used here because it waits until the board is at rest; this shot
    // wants it 0.12 seconds into its growth.
    PopupManager::AddToQueue(std::make_shared<Orders>());
    for (int i = 0; i < 120 && !PopupManager::instance()->window; ++i) driver_->Frame();
    driver_->RunSeconds(0.12f);
    ShootAndLoad("board_entering_" + suffix);
    driver_->RunSeconds(0.8f);
    ShootAndLoad("board_no_money_" + suffix);
    auto board = Orders::instance.lock();
    ASSERT_TRUE(board);
    // The first tap selects the card and the second accepts it. The shot follows after 0.1
    // seconds, while the board is still on its way out.
    Tap(board->orderButtons[0]->gameObject.get());
    Tap(board->orderButtons[0]->gameObject.get());
    driver_->RunSeconds(0.1f);
    ShootAndLoad("board_leaving_" + suffix);
    CloseAll();
    // Accepting has started a transition; without this reset it could run on into the pictures of
    // the second half.
    Zenn::Transition::Reset();

    // A fortune with every ladder bought: the board, then the shop button pressed twice.
    SaveData::profile().orders.fill(nullptr);
    SaveData::profile().money = 9876543.0f;
    SaveData::profile().trailerItemsPurchased = 6;
    SaveData::profile().ovenItemsPurchased = 4;
    SaveData::profile().ingredientItemsPurchased = 4;
    SaveData::profile().distanceItemsPurchased = 5;
    Open(std::make_shared<Orders>());
    ShootAndLoad("board_fortune_" + suffix);
    // The shop button works like a card: one tap selects it, the next goes there. The first shot
    // catches the change between the windows, and the second waits until the shop stands still.
    Tap(Orders::instance.lock()->shopButton()->gameObject());
    Tap(Orders::instance.lock()->shopButton()->gameObject());
    driver_->RunSeconds(0.15f);
    ShootAndLoad("board_to_shop_" + suffix);
    driver_->RunSeconds(1.0f);
    Picture maxed = ShootAndLoad("shop_every_ladder_bought_" + suffix);
    auto shop = Shop::instance.lock();
    ASSERT_TRUE(shop);
    // Each slot shows the ladder's last picture over its grey.
    for (auto& slot : shop->items) {
      auto r = GetRectTransform(slot.container.get())->GetWorldCorners();
      glm::ivec3 grey = maxed.At(static_cast<int>(r[0].x + (r[2].x - r[0].x) * 0.06f), static_cast<int>((r[0].y + r[2].y) * 0.5f));
      auto box = GetRectTransform(slot.icon->gameObject())->GetWorldCorners();
      // Every third pixel of the icon's box is compared with the slot's grey, and more than a
      // tenth must differ clearly. A box of 200 by 200 gives 67 * 67 = 4489 samples, so at least
      // 449 have to be drawn.
      int drawn = 0, all = 0;
      for (int y = static_cast<int>(box[0].y); y < static_cast<int>(box[2].y); y += 3)
        for (int x = static_cast<int>(box[0].x); x < static_cast<int>(box[2].x); x += 3, ++all)
          drawn += glm::length(glm::vec3(maxed.At(x, y) - grey)) > 30.0f;
      EXPECT_GT(drawn, all / 10) << slot.container->name;
    }
    CloseAll();
    // Brings the profile back from the save folder, so that the fortune set in memory is not
    // simply carried over to the next size.
    SaveData::Reload();
  }
}
