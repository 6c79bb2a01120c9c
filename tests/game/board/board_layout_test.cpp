// The board's and the shop's layout on every screen shape the game meets: a classic 9:16 phone
// at 540x960 and 1080x1920, a tall phone, a tablet and a wide desktop window. With everything
// on screen (an order or item chosen, so the buttons below are up): the window and its buttons
// lie within the screen and cards, slots and buttons do not overlap; on the portrait screens
// that are touched, every touch target is at least 48 pixels each way and texts are at least
// 16 pixels high (a wide desktop window is clicked, and draws the same window smaller).
#include <gtest/gtest.h>

#include "board_test_env.h"
#include "game/board/money_pill.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace board_test;

namespace {

struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f; }
};

Box BoxOf(platform::GameObject* go) {
  auto c = platform::GetRectTransform(go)->GetWorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

class BoardLayout : public BoardEnv, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Everything the player can see or touch in the open window.
  void CheckWindow(const char* what, const std::vector<platform::GameObject*>& noOverlap) {
    SCOPED_TRACE(what);
    auto [w, h] = GetParam();
    platform::GameObject* window = manager()->window.get();
    ASSERT_TRUE(window);
    const Box screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const bool touched = w < h;
    auto inside = [&](const Box& b) {
      return b.x0 >= screen.x0 - 0.5f && b.y0 >= screen.y0 - 0.5f && b.x1 <= screen.x1 + 0.5f && b.y1 <= screen.y1 + 0.5f;
    };
    Box panel = BoxOf(window->transform().Find("Content/Panel")->gameObject());
    EXPECT_TRUE(inside(panel)) << "the panel leaves the screen";
    for (platform::Button* b : Current()->Buttons()) {
      platform::GameObject* go = b->gameObject();
      if (!go->activeInHierarchy()) continue;
      Box box = BoxOf(go);
      if (touched) {
        EXPECT_GE(box.w(), 48.0f) << go->name;
        EXPECT_GE(box.h(), 48.0f) << go->name;
      }
      EXPECT_TRUE(inside(box)) << go->name << " leaves the screen";
    }
    for (size_t i = 0; i < noOverlap.size(); ++i)
      for (size_t j = i + 1; j < noOverlap.size(); ++j)
        EXPECT_FALSE(BoxOf(noOverlap[i]).Overlaps(BoxOf(noOverlap[j])))
            << noOverlap[i]->name << " overlaps " << noOverlap[j]->name;
    for (platform::Text* t : Current()->Texts()) {
      if (!touched || !t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
      // The text's height on screen: its size in canvas units times the scale it is drawn at.
      auto c = platform::GetRectTransform(t->gameObject())->GetWorldCorners();
      auto* rt = platform::GetRectTransform(t->gameObject());
      float pixelsPerUnit = std::fabs(c[2].y - c[0].y) / std::max(1.0f, rt->rect().height);
      EXPECT_GE(t->fontSizeUsed() * pixelsPerUnit, 16.0f) << t->gameObject()->name << " \"" << t->text << "\"";
    }
  }
};

}  // namespace

TEST_P(BoardLayout, TheBoardFitsWithNothingOverlapping) {
  auto [w, h] = GetParam();
  platform::Screen::SetSize(w, h);
  Put(0, 9);  // an impossible order, so every warning marker shows too
  OpenBoard();
  TapCard(0);
  driver->RunSeconds(0.6f);
  auto board = Board();
  std::vector<platform::GameObject*> parts;
  for (auto& card : board->orderButtons) parts.push_back(card->gameObject.get());
  parts.push_back(board->shopButton()->gameObject());
  parts.push_back(board->lowerAcceptButton->gameObject());
  parts.push_back(manager()->window->transform().Find("Content/Header")->gameObject());
  CheckWindow("the board", parts);
  // The buttons below stay below the panel.
  Box panel = BoxOf(manager()->window->transform().Find("Content/Panel")->gameObject());
  EXPECT_LE(BoxOf(board->shopButton()->gameObject()).y1, panel.y0 + 30.0f * h / 1750.0f);
  EXPECT_LE(BoxOf(board->lowerAcceptButton->gameObject()).y1, panel.y0 + 30.0f * h / 1750.0f);
}

TEST_P(BoardLayout, TheVipBoardFits) {
  auto [w, h] = GetParam();
  platform::Screen::SetSize(w, h);
  P().ordersCompleted = 4;
  OpenBoard();
  TapCard(0);
  driver->RunSeconds(0.6f);
  auto board = Board();
  CheckWindow("the VIP board", {board->orderButtons[0]->gameObject.get(),
                                manager()->window->transform().Find("Content/Header")->gameObject()});
}

TEST_P(BoardLayout, TheShopFitsWithNothingOverlapping) {
  auto [w, h] = GetParam();
  platform::Screen::SetSize(w, h);
  P().money = 2000.0f;
  OpenShop();
  auto shop = ShopOpen();
  Tap(shop->items[1].button->gameObject());
  driver->RunSeconds(0.6f);
  std::vector<platform::GameObject*> parts;
  for (auto& slot : shop->items) parts.push_back(slot.container.get());
  parts.push_back(shop->closeButton()->gameObject());
  parts.push_back(shop->purchaseButton->gameObject());
  parts.push_back(manager()->window->transform().Find("Content/Header")->gameObject());
  CheckWindow("the shop", parts);
  // Inside the details: the name, price tag and buy button stay apart.
  auto* details = shop->itemDetails.get();
  CheckWindow("the shop's details", {details->transform().Find("Name")->gameObject(), shop->priceTag()->gameObject(),
                                     shop->detailsBuyButton()->gameObject(),
                                     details->transform().Find("IconFrame")->gameObject()});
}

TEST_P(BoardLayout, AnyAmountOfMoneyFitsItsPill) {
  auto [w, h] = GetParam();
  platform::Screen::SetSize(w, h);
  // None, the most the command line sets, and a damaged save's (past the range of int).
  for (float money : {0.0f, 1e9f, 3e38f}) {
    SCOPED_TRACE(money);
    P().money = money;
    for (bool shop : {false, true}) {
      SCOPED_TRACE(shop ? "the shop" : "the board");
      shop ? OpenShop() : OpenBoard();
      auto* window = manager()->window.get();
      ASSERT_TRUE(window);
      auto* amount = window->transform().Find("Content/Money/Amount")->gameObject()->GetComponent<platform::Text>();
      EXPECT_EQ(amount->text, game::MoneyPill::Label(money));
      EXPECT_TRUE(amount->Layout().fits) << amount->text;
      Box pill = BoxOf(window->transform().Find("Content/Money")->gameObject());
      Box panel = BoxOf(window->transform().Find("Content/Panel")->gameObject());
      EXPECT_GE(pill.x0, panel.x0 - 0.5f);
      EXPECT_LE(pill.x1, panel.x1 + 0.5f);
      PopupManager::Close();
      for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardLayout,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2340},
                                           std::pair{768, 1024}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
